-- Receivables: the sums of a receipt's forecasts in VW_Recebimento_GRID read, for each
-- receipt, the forecasts of its administrator, store and bank paid that day: on
-- PRec_Data_Pag_Real, or on PRec_Data_Pag when no other day is given. Each of the two
-- indexes answers one of those lookups by equality on every column it compares and holds
-- the two values summed, so a receipt costs a few index seeks whatever the volume.
CREATE INDEX IX_CNC_PREVISAO_RECEBIMENTO_PAG_REAL_REC ON CNC_PREVISAO_RECEBIMENTO
    (PRec_Data_Pag_Real, Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Banco, PRec_Valor_Ajustado, PRec_Valor_Credito);
CREATE INDEX IX_CNC_PREVISAO_RECEBIMENTO_PAG_REC ON CNC_PREVISAO_RECEBIMENTO
    (PRec_Data_Pag, Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Banco, PRec_Data_Pag_Real, PRec_Valor_Ajustado,
     PRec_Valor_Credito);
