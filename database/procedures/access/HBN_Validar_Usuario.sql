PROCEDURE HBN_Validar_Usuario (@Usuario VARCHAR(20), @Senha VARCHAR(200))
AS
-- The profile and the stored password hash of an enabled login. The hash is verified by
-- the client against the typed password, which therefore never travels in a command.
SELECT u.Perf_Codigo_Interno_Perfil AS id_perfil, u.Usu_Senha
FROM CNC_USUARIO u
WHERE u.Usu_Nome_Usuario = @Usuario AND u.Usu_Habilitado = 'S';
