-- Recomputes the status of every instalment, one after the other: 'PD' while it has no
-- value, 'OK' when the value is within five cents of the expected one, 'DV' otherwise.
PROCEDURE BENCH_ATU_STATUS
AS
DECLARE @Id INTEGER = 0, @Anterior INTEGER, @Valor NUMERIC(15,2), @Previsto NUMERIC(15,2), @Status CHAR(2);
WHILE 1 = 1
BEGIN
    SET @Anterior = @Id;
    SELECT @Id = Parc_Id, @Valor = Parc_Valor, @Previsto = Parc_Previsto
      FROM BENCH_PARCELA WHERE Parc_Id > @Id ORDER BY Parc_Id LIMIT 1;
    IF @Id = @Anterior
        BREAK;
    IF @Valor IS NULL
        SET @Status = 'PD';
    ELSE IF ABS(@Valor - @Previsto) <= 0.05
        SET @Status = 'OK';
    ELSE
        SET @Status = 'DV';
    UPDATE BENCH_PARCELA SET Parc_Status = @Status WHERE Parc_Id = @Id;
END
