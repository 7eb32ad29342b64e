PROCEDURE CNC_CONS_DCONT_LIMITE_POS (@Prod_Codigo VARCHAR(2), @Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER, @Data_Final DATE)
AS
-- DATA_POSTERIOR: the start of the nearest period of the key that starts after the end
-- (Null when there is none).
SELECT MIN(d.DCont_Data_Inicial) AS DATA_POSTERIOR
  FROM CNC_Dados_Contabeis d
 WHERE d.Prod_Codigo = @Prod_Codigo AND d.Adm_Codigo_Admin = @Adm_Codigo_Admin
   AND d.Loj_Numero_Loja = @Loj_Numero_Loja AND d.DCont_Data_Inicial > @Data_Final;
