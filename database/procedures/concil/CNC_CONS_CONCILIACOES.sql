PROCEDURE CNC_CONS_CONCILIACOES (@NSU INTEGER, @Adm VARCHAR(2), @Data DATETIME)
AS
-- The manual reconciliations recorded for a transaction, those of the whole transaction and
-- those of its parcels, one row per reconciliation, oldest first: a reader that keeps the
-- last row of each movement keeps the latest reconciliation of that movement. The operator
-- is the login that recorded it.
DECLARE @Conc_Id INTEGER;
SELECT @Conc_Id = Conc_Id
  FROM CNC_CONCIL_TRANSACAO
 WHERE Conc_NSU_Admin = @NSU AND Adm_Codigo_Admin = @Adm AND Conc_Data_Transacao = @Data;
SELECT m.TCon_Tipo_Conciliacao, m.CMan_Descricao, j.just_desc, m.Usuario_Incl AS Usuario_Altr,
       m.CMan_Data_Lote, m.CMan_Tipo_Captura
  FROM CNC_CONCIL_MANUAL m
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = m.just_codigo
 WHERE m.CMan_Id_Conciliacao IN (SELECT CMan_Id_Conciliacao FROM CNC_CONCIL_MANUAL_TRANS WHERE Conc_Id = @Conc_Id
                                 UNION
                                 SELECT CMan_Id_Conciliacao FROM CNC_CONCIL_MANUAL_PARC WHERE Conc_Id = @Conc_Id)
 ORDER BY m.Data_Hora_Incl, m.CMan_Id_Conciliacao;
