-- Changes a password; refuses when the old one does not match.
PROCEDURE SP_CNC_USU_SENHA_ALT (@Login VARCHAR(20), @Senha_Atual VARCHAR(20), @Senha_Nova VARCHAR(20))
AS
SELECT RAISE_ERROR('Senha atual não confere.') WHERE NOT EXISTS (SELECT 1 FROM USUARIO_TESTE WHERE Usu_Login = @Login AND Usu_Senha = @Senha_Atual);
UPDATE USUARIO_TESTE SET Usu_Senha = @Senha_Nova WHERE Usu_Login = @Login;
