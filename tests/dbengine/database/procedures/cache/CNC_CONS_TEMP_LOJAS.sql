-- The stores up to a code through a temp table #Lista; CNC_CONS_TEMP_MOVIMENTOS makes a
-- #Lista of its own with other columns.
PROCEDURE CNC_CONS_TEMP_LOJAS (@Ate INTEGER)
AS
CREATE TEMP TABLE #Lista (Codigo INTEGER, Nome VARCHAR(40));
INSERT INTO #Lista SELECT Loj_Codigo, Loj_Nome FROM LOJA WHERE Loj_Codigo <= @Ate;
SELECT * FROM #Lista ORDER BY Codigo;
