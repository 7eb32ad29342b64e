PROCEDURE SP_CNC_USUARIO_ADMIN_INC (@Login VARCHAR(20), @Adm_Codigo_Admin VARCHAR(10))
AS
-- Lets the user see one card administrator. A link that is there already stays as it is.
SELECT RAISE_ERROR('Usuário não cadastrado.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_USUARIO WHERE Usu_Nome_Usuario = TRIM(@Login));
SELECT RAISE_ERROR('Administradora não cadastrada.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Codigo_Admin = TRIM(@Adm_Codigo_Admin));
INSERT INTO CNC_Usuario_Admin (Usu_Nome_Usuario, Adm_Codigo_Admin)
SELECT u.Usu_Nome_Usuario, TRIM(@Adm_Codigo_Admin)
FROM CNC_USUARIO u
WHERE u.Usu_Nome_Usuario = TRIM(@Login)
  AND NOT EXISTS (SELECT 1 FROM CNC_Usuario_Admin l
                  WHERE l.Usu_Nome_Usuario = u.Usu_Nome_Usuario
                    AND l.Adm_Codigo_Admin = TRIM(@Adm_Codigo_Admin));
