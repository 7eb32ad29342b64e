PROCEDURE CNC_CONS_DCONT (@Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER, @Prod_Codigo VARCHAR(2), @Data_Inicial DATE, @Data_Final DATE)
AS
-- Accounting data records with the names of their product, administrator and store: every
-- record, or those of the administrator, store, product and validity given (each filter
-- left Null takes every record). Data_Final is the list's name for the validity end. The
-- store is a range, so that a store's records come from its index.
SELECT d.*, d.DCont_Data_Final AS Data_Final, p.Prod_Nome_Produto, a.Adm_Nome_Administradora, l.Loj_Nome_Loja
  FROM CNC_Dados_Contabeis d
  JOIN CNC_PRODUTO p ON p.Prod_Codigo = d.Prod_Codigo
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja
 WHERE (@Adm_Codigo_Admin IS NULL OR d.Adm_Codigo_Admin = @Adm_Codigo_Admin)
   AND d.Loj_Numero_Loja BETWEEN IFNULL(@Loj_Numero_Loja, -9223372036854775807) AND IFNULL(@Loj_Numero_Loja, 9223372036854775807)
   AND (@Prod_Codigo IS NULL OR d.Prod_Codigo = @Prod_Codigo)
   AND (@Data_Inicial IS NULL OR d.DCont_Data_Inicial = @Data_Inicial)
   AND (@Data_Final IS NULL OR d.DCont_Data_Final = @Data_Final)
 ORDER BY p.Prod_Nome_Produto, a.Adm_Nome_Administradora, d.Loj_Numero_Loja, d.DCont_Data_Inicial;
