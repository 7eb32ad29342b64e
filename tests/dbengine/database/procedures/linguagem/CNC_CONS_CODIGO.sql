-- A text read into a code of two characters, as a variable of that type takes it.
PROCEDURE CNC_CONS_CODIGO (@Texto VARCHAR(10))
AS
DECLARE @Codigo CHAR(2);
SELECT @Codigo = @Texto;
SELECT COALESCE(@Codigo, 'NULL') AS Codigo, LENGTH(@Codigo) AS Tamanho;
