PROCEDURE CNC_EX_USU (@Login VARCHAR(20))
AS
-- Deletes the user with everything kept under the login: the password history and the
-- administrator links, so that a user created later with the same login starts afresh.
DELETE FROM CNC_USUARIO_SENHAS WHERE Usu_Nome_Usuario = TRIM(@Login);
DELETE FROM CNC_Usuario_Admin WHERE Usu_Nome_Usuario = TRIM(@Login);
DELETE FROM CNC_USUARIO WHERE Usu_Nome_Usuario = TRIM(@Login);
