PROCEDURE CNC_CONS_ADMIN_POR_USUARIO (@Adm_Codigo_Admin VARCHAR(2), @Adm_Nome_Administradora VARCHAR(40), @Usuario VARCHAR(20))
AS
-- The administrators linked to the login (compared without regard to case). Every link
-- gives its row, with the name where this base knows the administrator.
SELECT ua.Adm_Codigo_Admin, a.Adm_Nome_Administradora
  FROM CNC_Usuario_Admin ua
  LEFT JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = ua.Adm_Codigo_Admin
 WHERE UPPER(ua.usu_nome_usuario) = UPPER(@Usuario)
   AND (@Adm_Codigo_Admin IS NULL OR ua.Adm_Codigo_Admin = @Adm_Codigo_Admin)
   AND (@Adm_Nome_Administradora IS NULL OR a.Adm_Nome_Administradora = @Adm_Nome_Administradora)
 ORDER BY a.Adm_Nome_Administradora, ua.Adm_Codigo_Admin;
