PROCEDURE CNC_CONS_DCONT_INTERVALO (@Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER, @Prod_Codigo VARCHAR(2), @Data_Inicial DATE, @Data_Final DATE, @Ignora_Inicial DATE = NULL, @Ignora_Final DATE = NULL)
AS
-- The stored periods of the product, administrator and store that share a day with the
-- period from start to end (both days included). A save that replaces a record by one
-- with a new validity names the record it replaces, which then does not count.
SELECT d.DCont_Data_Inicial, d.DCont_Data_Final
  FROM CNC_Dados_Contabeis d
 WHERE d.Adm_Codigo_Admin = @Adm_Codigo_Admin AND d.Loj_Numero_Loja = @Loj_Numero_Loja
   AND d.Prod_Codigo = @Prod_Codigo
   AND d.DCont_Data_Inicial <= @Data_Final AND d.DCont_Data_Final >= @Data_Inicial
   AND NOT (d.DCont_Data_Inicial = IFNULL(@Ignora_Inicial, '') AND d.DCont_Data_Final = IFNULL(@Ignora_Final, ''))
 ORDER BY d.DCont_Data_Inicial;
