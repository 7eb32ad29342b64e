-- A value shared out by a part of a whole: as the language computes and rounds it, through
-- money_share, and a whole amount of a decimal variable divided by a whole number.
PROCEDURE CNC_CONS_RATEIO (@Valor NUMERIC(15,2), @Parte NUMERIC(15,2), @Todo NUMERIC(15,2))
AS
DECLARE @Quociente NUMERIC(15,2) = @Valor * @Parte / @Todo;
DECLARE @Rateio NUMERIC(15,2) = money_share(@Valor, @Parte, @Todo);
DECLARE @Inteiro DECIMAL = CAST(@Valor AS INTEGER);
SELECT @Quociente AS Quociente, @Rateio AS Rateio, @Inteiro / 100 AS Centesimo;
