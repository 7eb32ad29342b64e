-- A store's movements through a temp table #Lista, of other columns than the one of
-- CNC_CONS_TEMP_LOJAS; refuses a store without movements after filling the table.
PROCEDURE CNC_CONS_TEMP_MOVIMENTOS (@Loja INTEGER)
AS
CREATE TEMP TABLE #Lista (Dia DATETIME, Valor NUMERIC(15,2), Nota VARCHAR(20));
INSERT INTO #Lista SELECT Mov_Data, Mov_Valor, Mov_Obs FROM MOVIMENTO WHERE Loj_Codigo = @Loja;
IF NOT EXISTS (SELECT 1 FROM #Lista)
    RAISE_ERROR('Loja ' || @Loja || ' sem movimentos.');
SELECT * FROM #Lista ORDER BY Dia;
