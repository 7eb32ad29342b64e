-- Receivables: the sales status of a row of the store's receivables (fn_StatusConciliacaoVendas)
-- looks for the open sales of one administrator and store on one movement day, once per row
-- of the store view: an index that holds all three answers it without reading the store's
-- other days.
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_ADM_LOJA_CONTABIL ON CNC_CONCIL_TRANSACAO
    (Adm_Codigo_Admin, Loj_Numero_Loja, CSint_Data_Contabil);
