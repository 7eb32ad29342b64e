PROCEDURE CNC_CONS_CMAN_AJ (@Adm VARCHAR(2), @Numero_RV VARCHAR(12), @Data_Ajuste DATE, @Data_Pag DATE, @Loja INTEGER,
                            @Identificador VARCHAR(20))
AS
-- The manual reconciliations recorded for an adjustment, oldest first: a reader that keeps
-- the last row of a movement keeps the latest reconciliation of it.
SELECT m.TCon_Tipo_Conciliacao, j.just_desc, m.Usuario_Incl, m.CMan_Descricao
  FROM CNC_AJUSTES a
  JOIN CNC_CONCIL_MANUAL_AJUSTE l ON l.Aj_Id = a.Aj_Id
  JOIN CNC_CONCIL_MANUAL m ON m.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = m.just_codigo
 WHERE a.Adm_Codigo_Admin = @Adm
   AND a.Aj_Numero_RV = @Numero_RV
   AND a.Aj_Data_Ajuste >= @Data_Ajuste AND a.Aj_Data_Ajuste < datetime(@Data_Ajuste, '+1 day')
   AND a.PRec_Data_Pag = @Data_Pag
   AND a.Loj_Numero_Loja = @Loja
   AND a.Aj_Identificador = @Identificador
 ORDER BY m.Data_Hora_Incl, m.CMan_Id_Conciliacao;
