PROCEDURE CNC_CONS_CONCILIACOES_CHAVES (@Inicio DATETIME, @Fim DATETIME)
AS
-- The keys of the transactions of a period that have manual reconciliations (of the whole
-- transaction or of a parcel): the export of the transaction list reads the
-- reconciliations (CNC_CONS_CONCILIACOES) of these transactions only.
SELECT t.Conc_NSU_Admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao
  FROM CNC_CONCIL_TRANSACAO t
 WHERE t.Conc_Data_Transacao BETWEEN @Inicio AND @Fim
   AND t.Conc_Id IN (SELECT Conc_Id FROM CNC_CONCIL_MANUAL_TRANS
                     UNION
                     SELECT Conc_Id FROM CNC_CONCIL_MANUAL_PARC);
