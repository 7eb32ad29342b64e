PROCEDURE SP_CNC_DCON_PARC_INC (@Prod_Codigo VARCHAR(2), @Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER,
    @Parcelas INTEGER, @Data_Inicial DATE, @Data_Final DATE, @Tarifa NUMERIC(15,2), @Desconto NUMERIC(9,2),
    @Advaloren NUMERIC(9,2), @Advaloren2 NUMERIC(9,2), @Advaloren_ComJuros NUMERIC(9,2))
AS
-- Adds the fee row of a number of instalments to an accounting data record.
INSERT INTO CNC_Dados_Contabeis_Parc (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,
       DCont_Data_Final, DCParc_Parcelas, DCParc_Tarifa, DCParc_Desconto, DCParc_Advaloren, DCParc_Advaloren2,
       DCParc_Advaloren_ComJuros)
VALUES (@Prod_Codigo, @Adm_Codigo_Admin, @Loj_Numero_Loja, @Data_Inicial, @Data_Final, @Parcelas, @Tarifa,
       @Desconto, @Advaloren, @Advaloren2, @Advaloren_ComJuros);
