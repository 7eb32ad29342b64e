-- Stores whose name is the text given, or all when it is NULL.
PROCEDURE CNC_CONS_LOJA_NOME (@Nome VARCHAR(10))
AS
SELECT Loj_Codigo, Loj_Nome FROM LOJA WHERE @Nome IS NULL OR Loj_Nome = @Nome ORDER BY Loj_Codigo;
