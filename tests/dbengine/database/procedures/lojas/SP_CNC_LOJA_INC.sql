PROCEDURE SP_CNC_LOJA_INC (@Codigo INTEGER, @Nome VARCHAR(40), @Tipo CHAR(2))
AS
SELECT RAISE_ERROR('Loja já cadastrada; use outro código.') WHERE EXISTS (SELECT 1 FROM LOJA WHERE Loj_Codigo = @Codigo);
INSERT INTO LOJA (Loj_Codigo, Loj_Nome, Loj_Tipo) VALUES (@codigo, @Nome, @Tipo);
