PROCEDURE CNC_CONS_CONCIL_MANUAL (@Id INTEGER)
AS
-- One manual reconciliation: its type, status, divergence field, justification, description,
-- lot data, author and moment.
SELECT c.CMan_Id_Conciliacao, c.TCon_Tipo_Conciliacao, c.CMan_Status_Conciliacao AS cman_status_conciliacao,
       c.CMan_Status_DV AS cman_status_dv, c.just_codigo, j.just_desc, c.CMan_Descricao, c.CMan_Data_Conciliacao,
       c.CMan_Data_Lote, c.CMan_Tipo_Captura, c.Usuario_Incl, c.Data_Hora_Incl AS data_hora_incl
  FROM CNC_CONCIL_MANUAL c
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = c.just_codigo
 WHERE c.CMan_Id_Conciliacao = @Id;
