PROCEDURE SP_CNC_USUARIO_ADMIN_EXC (@Login VARCHAR(20), @Adm_Codigo_Admin VARCHAR(10))
AS
-- Removes one link of the user, or every link when no administrator is given.
DELETE FROM CNC_Usuario_Admin
WHERE Usu_Nome_Usuario = TRIM(@Login)
  AND (@Adm_Codigo_Admin IS NULL OR Adm_Codigo_Admin = TRIM(@Adm_Codigo_Admin));
