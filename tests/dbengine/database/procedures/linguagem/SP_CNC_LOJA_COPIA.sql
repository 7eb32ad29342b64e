-- A copy of a store under another code, through the store's own insert; shows the new row.
PROCEDURE SP_CNC_LOJA_COPIA (@De INTEGER, @Para INTEGER)
AS
DECLARE @Nome VARCHAR(40);
CREATE TEMP TABLE #Copia (Nome VARCHAR(40));
INSERT INTO #Copia SELECT Loj_Nome || ' 2' FROM LOJA WHERE Loj_Codigo = @De;
SELECT @Nome = Nome FROM #Copia;
IF @Nome IS NULL
    RAISE_ERROR('Loja ' || @De || ' não cadastrada.');
EXEC SP_CNC_LOJA_INC @Codigo = @Para, @Nome = @Nome, @Tipo = 'LJ';
EXEC CNC_CONS_LOJA @Para;
