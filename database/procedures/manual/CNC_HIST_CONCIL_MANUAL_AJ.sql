PROCEDURE CNC_HIST_CONCIL_MANUAL_AJ (@Adm VARCHAR(2), @Numero_RV VARCHAR(12), @Data_Ajuste DATE, @Data_Pag DATE,
                                     @Loja INTEGER, @Identificador VARCHAR(20))
AS
-- Every manual reconciliation of an adjustment, oldest first, with the day the adjustment
-- was paid (Aj_Data_Pagamento) beside its forecast payment date (PRec_Data_Pag).
SELECT c.Data_Hora_Incl AS data_hora_incl, c.Usuario_Incl AS usuario_incl, c.TCon_Tipo_Conciliacao AS tcon_tipo_conciliacao,
       c.CMan_Status_Conciliacao AS cman_status_conciliacao, c.CMan_Status_DV AS cman_status_dv, j.just_desc,
       c.CMan_Descricao AS cman_descricao, a.Aj_Data_Pagamento, a.PRec_Data_Pag, c.CMan_Id_Conciliacao AS cman_id_conciliacao
  FROM CNC_AJUSTES a
  JOIN CNC_CONCIL_MANUAL_AJUSTE l ON l.Aj_Id = a.Aj_Id
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = c.just_codigo
 WHERE a.Adm_Codigo_Admin = @Adm AND a.Aj_Numero_RV = @Numero_RV
   AND a.Aj_Data_Ajuste >= @Data_Ajuste AND a.Aj_Data_Ajuste < datetime(@Data_Ajuste, '+1 day')
   AND a.PRec_Data_Pag = @Data_Pag AND a.Loj_Numero_Loja = @Loja AND a.Aj_Identificador = @Identificador
 ORDER BY c.Data_Hora_Incl, c.CMan_Id_Conciliacao;
