PROCEDURE sp_FJX_Opc_Mn_Per_e02 (@Codigo_Opcao_Menu INTEGER, @Codigo_Perfil INTEGER, @Data_Hora_Altr DATETIME,
    @Sistema VARCHAR(50))
AS
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_OPCAO_MENU_PERFIL WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu AND Codigo_Perfil = @Codigo_Perfil AND Cod_Sistema = @Sistema);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_OPCAO_MENU_PERFIL WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu AND Codigo_Perfil = @Codigo_Perfil AND Cod_Sistema = @Sistema AND Data_Hora_Altr = @Data_Hora_Altr);
DELETE FROM FJX_OPCAO_MENU_PERFIL
WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu AND Codigo_Perfil = @Codigo_Perfil AND Cod_Sistema = @Sistema;
