-- The length of a text of any size, doubled in a variable of any size.
PROCEDURE CNC_CONS_TEXTO_LONGO (@Texto VARCHAR(MAX))
AS
DECLARE @Dobro VARCHAR(max) = @Texto || @Texto;
SELECT LENGTH(@Dobro) AS Tamanho;
