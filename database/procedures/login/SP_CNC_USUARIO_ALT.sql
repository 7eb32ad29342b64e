PROCEDURE SP_CNC_USUARIO_ALT (@Login VARCHAR(20), @Nome_Completo VARCHAR(50), @Senha VARCHAR(200),
    @Cargo VARCHAR(30), @Setor VARCHAR(30), @Telefone VARCHAR(20), @Ramal VARCHAR(10), @Centro_Custo VARCHAR(30),
    @Perfil INTEGER, @Operador VARCHAR(20), @Data_Hora_Altr DATETIME, @Habilitado CHAR(1))
AS
-- Rewrites a user row. The caller sends back the last-change timestamp it read: a row
-- changed or deleted since then is refused, so no one overwrites another's change.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_USUARIO WHERE Usu_Nome_Usuario = @Login);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_USUARIO WHERE Usu_Nome_Usuario = @Login AND Data_Hora_Altr = @Data_Hora_Altr);
UPDATE CNC_USUARIO
SET Usu_Nome_Completo = @Nome_Completo, Usu_Senha = @Senha, Usu_Cargo = @Cargo, Usu_Setor = @Setor,
    Usu_Telefone = @Telefone, Usu_Ramal = @Ramal, Usu_Centro_Custo = @Centro_Custo,
    Perf_Codigo_Interno_Perfil = @Perfil, Usuario_Altr = @Operador, Usu_Habilitado = @Habilitado,
    Data_Hora_Altr = next_change_time(Data_Hora_Altr)
WHERE Usu_Nome_Usuario = @Login;
