-- 1 for a positive amount, else 0.
FUNCTION fn_ValorValido (@Valor NUMERIC(15,2)) RETURNS INTEGER
AS
RETURN CASE WHEN @Valor > 0 THEN 1 ELSE 0 END;
