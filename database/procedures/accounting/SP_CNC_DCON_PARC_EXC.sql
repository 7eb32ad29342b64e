PROCEDURE SP_CNC_DCON_PARC_EXC (@Prod_Codigo VARCHAR(2), @Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER,
    @Data_Inicial DATE, @Data_Final DATE)
AS
-- Deletes every fee row of an accounting data record.
DELETE FROM CNC_Dados_Contabeis_Parc
 WHERE Prod_Codigo = @Prod_Codigo AND Adm_Codigo_Admin = @Adm_Codigo_Admin AND Loj_Numero_Loja = @Loj_Numero_Loja
   AND DCont_Data_Inicial = @Data_Inicial AND DCont_Data_Final = @Data_Final;
