-- A text read into a day and a moment, as variables of those types take it.
PROCEDURE CNC_CONS_DATAS (@Texto VARCHAR(30))
AS
DECLARE @Dia DATE;
DECLARE @Momento DATETIME;
SELECT @Dia = @Texto, @Momento = @Texto;
-- The blank marked, so that the text is shown as it is held rather than read as a date.
SELECT COALESCE(REPLACE(@Dia, ' ', '_'), 'NULL') AS Dia, COALESCE(REPLACE(@Momento, ' ', '_'), 'NULL') AS Momento;
