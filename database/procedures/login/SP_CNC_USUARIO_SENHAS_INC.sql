PROCEDURE SP_CNC_USUARIO_SENHAS_INC (@Login VARCHAR(20), @Senha VARCHAR(200))
AS
-- Appends a password, in its stored form, to the user's history.
SELECT RAISE_ERROR('Usuário não existe.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_USUARIO WHERE Usu_Nome_Usuario = @Login);
INSERT INTO CNC_USUARIO_SENHAS (Usu_Nome_Usuario, Usu_Senha)
SELECT Usu_Nome_Usuario, @Senha FROM CNC_USUARIO WHERE Usu_Nome_Usuario = @Login;
