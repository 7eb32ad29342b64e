-- The odd numbers up to @Ate, gathered in a temp table; none past 99.
PROCEDURE CNC_CONS_FAIXA (@Ate INTEGER)
AS
DECLARE @i INTEGER = 0;
CREATE TEMP TABLE #Faixa (Numero INTEGER, Nome VARCHAR(10));
WHILE 1 = 1
BEGIN
    SET @i = @i + 1;
    IF @i > @Ate BREAK;
    IF @i % 2 = 0 CONTINUE;
    INSERT INTO #Faixa VALUES (@i, 'n' || @i);
    IF @i = 99 RETURN;
END
SELECT Numero, Nome FROM #Faixa ORDER BY Numero;
