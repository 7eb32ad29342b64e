-- Receivables: the forecasts a receipt settles (CNC_CONS_PREC_RECEBIMENTO, opened from the
-- receipt detail) are those of one administrator, the receipt's stores and its bank; this
-- index reaches them without reading the administrator's other forecasts.
CREATE INDEX IX_CNC_PREVISAO_RECEBIMENTO_ADM_LOJA_BANCO ON CNC_PREVISAO_RECEBIMENTO
    (Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Banco);
