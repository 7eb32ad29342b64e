PROCEDURE CNC_CONS_ADMIN (@Adm_Codigo_Admin VARCHAR(2), @Adm_Nome_Administradora VARCHAR(40))
AS
-- Every administrator, or the one with the code, or those with the name (exact, any case),
-- with the VAN name of its acquirer.
SELECT a.*, q.Acq_Nome_Van
  FROM CNC_Administradora a
  LEFT JOIN CNC_ACQUIRER q ON q.Acq_Codigo_Acquirer = a.Acq_Codigo_Acquirer
 WHERE (@Adm_Codigo_Admin IS NULL OR a.Adm_Codigo_Admin = @Adm_Codigo_Admin)
   AND (@Adm_Nome_Administradora IS NULL OR a.Adm_Nome_Administradora = @Adm_Nome_Administradora)
 ORDER BY a.Adm_Nome_Administradora, a.Adm_Codigo_Admin;
