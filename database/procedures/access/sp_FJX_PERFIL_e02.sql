PROCEDURE sp_FJX_PERFIL_e02 (@Codigo INTEGER, @Data_Hora_Altr DATETIME)
AS
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_PERFIL WHERE Codigo_Perfil = @Codigo);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_PERFIL WHERE Codigo_Perfil = @Codigo AND Data_Hora_Altr = @Data_Hora_Altr);
SELECT RAISE_ERROR('O Perfil está associado a usuários e não pode ser excluído.')
WHERE EXISTS (SELECT 1 FROM CNC_USUARIO WHERE Perf_Codigo_Interno_Perfil = @Codigo);
SELECT RAISE_ERROR('O Perfil possui opções de menu associadas e não pode ser excluído.')
WHERE EXISTS (SELECT 1 FROM FJX_OPCAO_MENU_PERFIL WHERE Codigo_Perfil = @Codigo);
SELECT RAISE_ERROR('O Perfil é superior de outros perfis e não pode ser excluído.')
WHERE EXISTS (SELECT 1 FROM FJX_PERFIL WHERE Codigo_Perfil_Superior = @Codigo);
DELETE FROM FJX_PERFIL WHERE Codigo_Perfil = @Codigo;
