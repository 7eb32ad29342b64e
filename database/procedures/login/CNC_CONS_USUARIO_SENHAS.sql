PROCEDURE CNC_CONS_USUARIO_SENHAS (@Login VARCHAR(20))
AS
-- The earlier passwords that a new password may not repeat: the user's last 5, newest
-- first, in their stored (hashed) form.
SELECT Usu_Senha
FROM CNC_USUARIO_SENHAS
WHERE Usu_Nome_Usuario = @Login
ORDER BY Sequencia DESC
LIMIT 5;
