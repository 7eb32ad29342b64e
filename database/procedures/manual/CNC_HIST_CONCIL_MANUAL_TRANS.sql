PROCEDURE CNC_HIST_CONCIL_MANUAL_TRANS (@NSU INTEGER, @Adm VARCHAR(2), @Data DATETIME)
AS
-- Every manual reconciliation of a transaction, oldest first.
SELECT c.Data_Hora_Incl AS data_hora_incl, c.Usuario_Incl AS usuario_incl, c.TCon_Tipo_Conciliacao AS tcon_tipo_conciliacao,
       c.CMan_Status_Conciliacao AS cman_status_conciliacao, c.CMan_Status_DV AS cman_status_dv, j.just_desc,
       c.CMan_Descricao AS cman_descricao, c.CMan_Id_Conciliacao AS cman_id_conciliacao
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_CONCIL_MANUAL_TRANS l ON l.Conc_Id = t.Conc_Id
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = c.just_codigo
 WHERE t.Adm_Codigo_Admin = @Adm AND t.Conc_NSU_Admin = @NSU AND t.Conc_Data_Transacao = @Data
 ORDER BY c.Data_Hora_Incl, c.CMan_Id_Conciliacao;
