PROCEDURE CNC_CONS_LOJA_LISTA (@Lojas LIST)
AS
SELECT Loj_Codigo, Loj_Nome FROM LOJA WHERE Loj_Codigo IN (SELECT value FROM json_each(@Lojas)) ORDER BY Loj_Codigo;
