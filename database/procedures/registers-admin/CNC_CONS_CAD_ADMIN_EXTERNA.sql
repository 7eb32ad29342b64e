PROCEDURE CNC_CONS_CAD_ADMIN_EXTERNA (@AExt_Adm_Codigo_Externo VARCHAR(10), @Adm_Codigo_Admin VARCHAR(2))
AS
-- External administrator codes: every one, or those of a code and/or an administrator.
SELECT e.AExt_Adm_Codigo_Externo, e.Adm_Codigo_Admin, a.Adm_Nome_Administradora
  FROM CNC_ADMIN_EXTERNA e
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = e.Adm_Codigo_Admin
 WHERE (@AExt_Adm_Codigo_Externo IS NULL OR e.AExt_Adm_Codigo_Externo = @AExt_Adm_Codigo_Externo)
   AND (@Adm_Codigo_Admin IS NULL OR e.Adm_Codigo_Admin = @Adm_Codigo_Admin)
 ORDER BY e.AExt_Adm_Codigo_Externo;
