PROCEDURE CNC_CONS_USU_ADMIN (@Login VARCHAR(20))
AS
-- Every card administrator, with the login filled in where the user is linked to it. The
-- login is compared without the blanks around it and without regard to case, as the user
-- row itself is found: otherwise a login typed with a blank would show no link, and saving
-- the user would then drop them all.
SELECT a.Adm_Nome_Administradora AS ADM_NOME_ADMINISTRADORA,
       a.Adm_Codigo_Admin,
       l.Usu_Nome_Usuario
FROM CNC_Administradora a
LEFT JOIN CNC_Usuario_Admin l
       ON l.Adm_Codigo_Admin = a.Adm_Codigo_Admin
      AND l.Usu_Nome_Usuario = TRIM(@Login)
ORDER BY a.Adm_Nome_Administradora, a.Adm_Codigo_Admin;
