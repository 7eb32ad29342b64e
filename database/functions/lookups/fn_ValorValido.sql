FUNCTION fn_ValorValido (@Valor_Tef NUMERIC(15,2), @Valor_Admin NUMERIC(15,2), @Valor_Loja NUMERIC(15,2)) RETURNS NUMERIC(15,2)
AS
-- The valid value of a transaction from the values its three sources reported: the
-- administrator's when above zero, else the terminal's, else the store's.
RETURN CASE WHEN @Valor_Admin > 0 THEN @Valor_Admin
            WHEN @Valor_Tef > 0 THEN @Valor_Tef
            ELSE @Valor_Loja END;
