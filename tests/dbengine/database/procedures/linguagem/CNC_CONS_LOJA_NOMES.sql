-- The stores whose names compare equal to @Nome, and their names through the function.
PROCEDURE CNC_CONS_LOJA_NOMES (@Nome VARCHAR(40))
AS
SELECT Loj_Codigo, fn_NomeLoja(Loj_Codigo) AS Nome FROM LOJA WHERE Loj_Nome = @Nome ORDER BY Loj_Codigo;
