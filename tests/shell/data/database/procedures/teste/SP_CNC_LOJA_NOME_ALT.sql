-- Renames the stores of a type; the row count tells how many changed.
PROCEDURE SP_CNC_LOJA_NOME_ALT (@Tipo CHAR(4), @Nome VARCHAR(10))
AS
UPDATE LOJA SET Loj_Nome = @Nome WHERE Loj_Tipo = @Tipo;
