PROCEDURE CNC_CONS_DCONT_LIMITE_ANT (@Prod_Codigo VARCHAR(2), @Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER, @Data_Inicial DATE)
AS
-- DATA_ANTERIOR: the end of the nearest period of the key that ends before the start
-- (Null when there is none).
SELECT MAX(d.DCont_Data_Final) AS DATA_ANTERIOR
  FROM CNC_Dados_Contabeis d
 WHERE d.Prod_Codigo = @Prod_Codigo AND d.Adm_Codigo_Admin = @Adm_Codigo_Admin
   AND d.Loj_Numero_Loja = @Loj_Numero_Loja AND d.DCont_Data_Final < @Data_Inicial;
