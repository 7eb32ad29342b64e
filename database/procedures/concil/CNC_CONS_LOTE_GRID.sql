PROCEDURE CNC_CONS_LOTE_GRID (@Adm VARCHAR(2), @Loja INTEGER, @Produto VARCHAR(2), @Captura CHAR(2), @Data DATE)
AS
-- A lot by its five values (administrator, store, product, capture type, lot day), with
-- the names of its administrator, store and product. No row when there is no such lot.
SELECT a.Adm_Nome_Administradora AS ADM_NOME_ADMINISTRADORA, l.Loj_Nome_Loja AS LOJ_NOME_LOJA,
       pr.Prod_Nome_Produto AS PROD_NOME_PRODUTO, lo.CLote_Data_Lote AS CONC_DATA_LOTE,
       lo.CLote_Tipo_Captura AS CLOTE_TIPO_CAPTURA, lo.CLote_Valor_Loja AS CLOTE_VALOR_LOJA,
       lo.CLote_Valor_Admin, lo.CLote_AProc_Origem_Loja, lo.Adm_Codigo_Admin, lo.Prod_Codigo, lo.Loj_Numero_Loja
  FROM CNC_CONCIL_LOTE lo
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = lo.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = lo.Loj_Numero_Loja
  JOIN CNC_PRODUTO pr ON pr.Prod_Codigo = lo.Prod_Codigo
 WHERE lo.Adm_Codigo_Admin = @Adm AND lo.Loj_Numero_Loja = @Loja AND lo.Prod_Codigo = @Produto
   AND lo.CLote_Tipo_Captura = @Captura
   AND lo.CLote_Data_Lote >= @Data AND lo.CLote_Data_Lote < datetime(@Data, '+1 day');
