PROCEDURE CNC_CONS_PREC_LOJA (@Produto VARCHAR(2), @Adm VARCHAR(2), @Loja INTEGER, @Data_Pagamento DATE,
                              @Data_Transacao DATE)
AS
-- The card transactions behind a row of the store's receivables: the parcels of the
-- product, administrator and store that the store expects on the due day, of the sales of
-- that movement day, in the shape of the transaction list (one row per parcel).
SELECT g.*
  FROM VW_Concil_GRID g
 WHERE g.Adm_Codigo_Admin = @Adm
   AND g.Loj_Numero_Loja = @Loja
   AND g.Prod_Codigo = @Produto
   AND g.CSint_Data_Contabil = @Data_Transacao
   AND g.CParc_Data_Prev_Pag = @Data_Pagamento
 ORDER BY g.Conc_Data_Transacao, g.CParc_Numero_Parcela;
