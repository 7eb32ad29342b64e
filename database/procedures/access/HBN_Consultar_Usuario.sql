PROCEDURE HBN_Consultar_Usuario (@Usuario VARCHAR(20), @Senha VARCHAR(200))
AS
-- The user of a login (or of a user code given as text: the writes read their row back
-- that way), every user when none is given. Passwords are kept only as one-way hashes, so
-- the password argument selects nothing.
SELECT *
FROM VW_USUARIO_ACESSO v
WHERE @Usuario IS NULL OR v.Usu_Nome_Usuario = @Usuario
   OR CAST(v.Codigo_Usuario AS TEXT) = TRIM(@Usuario)
ORDER BY v.Usu_Nome_Usuario;
