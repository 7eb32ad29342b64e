PROCEDURE CNC_CONS_DCPARC (@Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER, @Prod_Codigo VARCHAR(2), @Data_Inicial DATE, @Data_Final DATE)
AS
-- The fee rows of one accounting data record, by number of instalments.
SELECT p.DCParc_Parcelas, p.DCParc_Tarifa, p.DCParc_Desconto, p.DCParc_Advaloren,
       p.DCParc_Advaloren2, p.DCParc_Advaloren_ComJuros
  FROM CNC_Dados_Contabeis_Parc p
 WHERE p.Adm_Codigo_Admin = @Adm_Codigo_Admin AND p.Loj_Numero_Loja = @Loj_Numero_Loja
   AND p.Prod_Codigo = @Prod_Codigo AND p.DCont_Data_Inicial = @Data_Inicial
   AND p.DCont_Data_Final = @Data_Final
 ORDER BY p.DCParc_Parcelas;
