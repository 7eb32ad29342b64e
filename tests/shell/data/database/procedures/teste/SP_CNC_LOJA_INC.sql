-- Adds a store; refuses a code already in use.
PROCEDURE SP_CNC_LOJA_INC (@Codigo INTEGER, @Nome VARCHAR(10), @Tipo CHAR(4), @Valor NUMERIC(10,2), @Data DATETIME)
AS
SELECT RAISE_ERROR('Loja já cadastrada.') WHERE EXISTS (SELECT 1 FROM LOJA WHERE Loj_Codigo = @Codigo);
INSERT INTO LOJA (Loj_Codigo, Loj_Nome, Loj_Tipo, Loj_Valor, Loj_Data) VALUES (@Codigo, @Nome, @Tipo, @Valor, @Data);
