-- Adjustments: the reconciliation detail view finds the adjustment made on each of its
-- transactions by the transaction's key; this index answers that look-up for every row.
CREATE INDEX IX_CNC_AJUSTES_TRANSACAO ON CNC_AJUSTES (Adm_Codigo_Admin, Conc_NSU_Admin, Conc_Data_Transacao);
