PROCEDURE CNC_CONS_USU (@Login VARCHAR(20))
AS
-- One user by login (without regard to case or trailing blanks), or every user for NULL.
-- The profile comes under both names its readers use.
SELECT u.*, u.Perf_Codigo_Interno_Perfil AS Codigo_Perfil
FROM CNC_USUARIO u
WHERE @Login IS NULL OR u.Usu_Nome_Usuario = @Login
ORDER BY u.Usu_Nome_Usuario;
