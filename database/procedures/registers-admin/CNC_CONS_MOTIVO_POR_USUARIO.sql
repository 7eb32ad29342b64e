PROCEDURE CNC_CONS_MOTIVO_POR_USUARIO (@Adm_Codigo_Admin VARCHAR(2), @Mot_Codigo VARCHAR(20), @Usuario VARCHAR(20))
AS
-- The reasons of CNC_CONS_MOTIVO whose administrator is linked to the login.
SELECT m.Adm_Codigo_Admin, a.Adm_Nome_Administradora, m.Mot_Codigo, m.Mot_Descricao, m.TA_Codigo, t.TA_Descricao,
       m.Usuario_Altr, m.Data_Hora_Altr
  FROM CNC_MOTIVO_AJUSTE m
  JOIN CNC_Usuario_Admin ua ON ua.Adm_Codigo_Admin = m.Adm_Codigo_Admin AND UPPER(ua.usu_nome_usuario) = UPPER(@Usuario)
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = m.Adm_Codigo_Admin
  LEFT JOIN CNC_TIPO_AJUSTE t ON t.TA_Codigo = m.TA_Codigo
 WHERE (@Adm_Codigo_Admin IS NULL OR m.Adm_Codigo_Admin = @Adm_Codigo_Admin)
   AND (@Mot_Codigo IS NULL OR m.Mot_Codigo = @Mot_Codigo)
 ORDER BY a.Adm_Nome_Administradora, m.Mot_Codigo;
