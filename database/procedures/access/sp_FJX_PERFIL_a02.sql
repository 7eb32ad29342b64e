PROCEDURE sp_FJX_PERFIL_a02 (@Codigo INTEGER, @Descricao VARCHAR(40), @Codigo_Perfil_Superior INTEGER,
    @Numero_Versao NUMERIC(10,2), @Data_Inicio_Validade DATETIME, @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME)
AS
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_PERFIL WHERE Codigo_Perfil = @Codigo);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_PERFIL WHERE Codigo_Perfil = @Codigo AND Data_Hora_Altr = @Data_Hora_Altr);
UPDATE FJX_PERFIL
SET Descricao = @Descricao, Codigo_Perfil_Superior = @Codigo_Perfil_Superior,
    Numero_Versao = COALESCE(@Numero_Versao, 1), Data_Inicio_Validade = @Data_Inicio_Validade,
    Usuario_Altr = @Usuario, Data_Hora_Altr = next_change_time(Data_Hora_Altr)
WHERE Codigo_Perfil = @Codigo;
