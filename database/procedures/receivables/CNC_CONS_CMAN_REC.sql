PROCEDURE CNC_CONS_CMAN_REC (@Adm VARCHAR(2), @Data_Pag DATE, @Loja INTEGER)
AS
-- The manual reconciliations of a receipt (administrator, payment day, store; whatever
-- the bank), oldest first: type, justification, author and description.
SELECT c.CMan_Id_Conciliacao, c.TCon_Tipo_Conciliacao, c.CMan_Status_Conciliacao, c.just_codigo, j.just_desc,
       c.Usuario_Incl, c.CMan_Descricao, c.Data_Hora_Incl
  FROM CNC_CONCIL_MANUAL_REC r
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = r.CMan_Id_Conciliacao
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = c.just_codigo
 WHERE r.Adm_Codigo_Admin = @Adm
   AND r.Rec_Data_Pag = @Data_Pag
   AND r.Loj_Numero_Loja = @Loja
 ORDER BY c.CMan_Id_Conciliacao;
