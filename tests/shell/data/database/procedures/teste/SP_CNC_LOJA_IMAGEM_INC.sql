-- Adds a store with an image of @Tamanho bytes: a write that needs room in the file.
PROCEDURE SP_CNC_LOJA_IMAGEM_INC (@Codigo INTEGER, @Tamanho INTEGER)
AS
INSERT INTO LOJA (Loj_Codigo, Loj_Nome, Loj_Imagem) VALUES (@Codigo, 'Imagem', zeroblob(@Tamanho));
