PROCEDURE CNC_HIST_CONCIL_MANUAL_REC (@Adm VARCHAR(2), @Data_Pag DATE, @Loja INTEGER)
AS
-- Every manual reconciliation of the receipts of an administrator, store and payment day,
-- oldest first.
SELECT c.Data_Hora_Incl AS data_hora_incl, c.Usuario_Incl AS usuario_incl, c.TCon_Tipo_Conciliacao AS tcon_tipo_conciliacao,
       c.CMan_Status_Conciliacao AS cman_status_conciliacao, c.CMan_Status_DV AS cman_status_dv, j.just_desc,
       c.CMan_Descricao AS cman_descricao, c.CMan_Id_Conciliacao AS cman_id_conciliacao
  FROM CNC_CONCIL_MANUAL_REC l
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = c.just_codigo
 WHERE l.Adm_Codigo_Admin = @Adm AND l.Rec_Data_Pag = @Data_Pag AND l.Loj_Numero_Loja = @Loja
 ORDER BY c.Data_Hora_Incl, c.CMan_Id_Conciliacao;
