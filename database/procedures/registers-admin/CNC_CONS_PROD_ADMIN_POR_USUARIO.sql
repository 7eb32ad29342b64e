PROCEDURE CNC_CONS_PROD_ADMIN_POR_USUARIO (@Adm_Codigo_Admin VARCHAR(2), @Prod_Codigo VARCHAR(2),
    @Prod_Admin_Inf VARCHAR(10), @Usuario VARCHAR(20))
AS
-- The links of CNC_CONS_PROD_ADMIN whose administrator is linked to the login.
SELECT pa.Adm_Codigo_Admin, a.Adm_Nome_Administradora, pa.Prod_Codigo, p.Prod_Nome_Produto, pa.Prod_Admin_Inf
  FROM CNC_PRODUTO_ADMIN pa
  JOIN CNC_Usuario_Admin ua ON ua.Adm_Codigo_Admin = pa.Adm_Codigo_Admin AND UPPER(ua.usu_nome_usuario) = UPPER(@Usuario)
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = pa.Adm_Codigo_Admin
  JOIN CNC_PRODUTO p ON p.Prod_Codigo = pa.Prod_Codigo
 WHERE (@Adm_Codigo_Admin IS NULL OR pa.Adm_Codigo_Admin = @Adm_Codigo_Admin)
   AND (@Prod_Codigo IS NULL OR pa.Prod_Codigo = @Prod_Codigo)
   AND (@Prod_Admin_Inf IS NULL OR pa.Prod_Admin_Inf = @Prod_Admin_Inf)
 ORDER BY a.Adm_Nome_Administradora, p.Prod_Nome_Produto, pa.Prod_Admin_Inf;
