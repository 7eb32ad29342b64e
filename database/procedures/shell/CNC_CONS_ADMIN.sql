PROCEDURE CNC_CONS_ADMIN (@Adm_Codigo_Admin VARCHAR(2), @Adm_Nome_Administradora VARCHAR(40))
AS
-- Every administrator, or the one with the code, or those with the name (exact, any case).
SELECT *
  FROM CNC_Administradora
 WHERE (@Adm_Codigo_Admin IS NULL OR Adm_Codigo_Admin = @Adm_Codigo_Admin)
   AND (@Adm_Nome_Administradora IS NULL OR Adm_Nome_Administradora = @Adm_Nome_Administradora)
 ORDER BY Adm_Nome_Administradora, Adm_Codigo_Admin;
