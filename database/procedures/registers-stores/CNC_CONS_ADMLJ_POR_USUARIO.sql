PROCEDURE CNC_CONS_ADMLJ_POR_USUARIO (@Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER, @Usuario VARCHAR(20))
AS
-- As CNC_CONS_ADMLJ, for the administrators linked to the login (compared without regard
-- to case).
SELECT o.Adm_Codigo_Admin, a.Adm_Nome_Administradora, o.Loj_Numero_Loja, l.Loj_Nome_Loja, o.AdmLj_Codigo_Origem,
       o.AdmLj_Posicao, o.Data_Hora_Altr
  FROM CNC_ADMIN_LOJA_ORIGEM o
  JOIN CNC_Usuario_Admin ua ON ua.Adm_Codigo_Admin = o.Adm_Codigo_Admin AND UPPER(ua.usu_nome_usuario) = UPPER(@Usuario)
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = o.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = o.Loj_Numero_Loja
 WHERE (@Adm_Codigo_Admin IS NULL OR o.Adm_Codigo_Admin = @Adm_Codigo_Admin)
   AND (@Loj_Numero_Loja IS NULL OR o.Loj_Numero_Loja = @Loj_Numero_Loja)
 ORDER BY a.Adm_Nome_Administradora, l.Loj_Nome_Loja, o.Adm_Codigo_Admin, o.Loj_Numero_Loja, o.AdmLj_Posicao;
