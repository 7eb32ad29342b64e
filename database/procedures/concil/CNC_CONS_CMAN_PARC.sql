PROCEDURE CNC_CONS_CMAN_PARC (@NSU INTEGER, @Adm VARCHAR(2), @Data DATETIME, @Parcela INTEGER)
AS
-- The manual reconciliations recorded for one parcel of a transaction, oldest first: a
-- reader that keeps the last row of each movement keeps the latest reconciliation of it.
SELECT m.TCon_Tipo_Conciliacao, j.just_desc, m.Usuario_Incl, m.CMan_Descricao
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_CONCIL_MANUAL_PARC l ON l.Conc_Id = t.Conc_Id AND l.CParc_Numero_Parcela = @Parcela
  JOIN CNC_CONCIL_MANUAL m ON m.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = m.just_codigo
 WHERE t.Adm_Codigo_Admin = @Adm AND t.Conc_NSU_Admin = @NSU AND t.Conc_Data_Transacao = @Data
 ORDER BY m.Data_Hora_Incl, m.CMan_Id_Conciliacao;
