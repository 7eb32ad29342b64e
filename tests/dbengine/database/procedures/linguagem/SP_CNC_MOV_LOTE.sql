-- Adds @Qtde movements to a store one by one, refusing at the @Falha-th.
PROCEDURE SP_CNC_MOV_LOTE (@Loja INTEGER, @Qtde INTEGER, @Falha INTEGER)
AS
DECLARE @i INTEGER = 0;
WHILE @i < @Qtde
BEGIN
    SET @i = @i + 1;
    INSERT INTO MOVIMENTO (Loj_Codigo, Mov_Data, Mov_Valor) VALUES (@Loja, '2024-05-01 00:00:00', @i);
    IF @i = @Falha
        RAISE_ERROR('Movimento ' || @i || ' recusado.');
END
