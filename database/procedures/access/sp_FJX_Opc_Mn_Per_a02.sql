PROCEDURE sp_FJX_Opc_Mn_Per_a02 (@Codigo_Opcao_Menu INTEGER, @Codigo_Perfil INTEGER, @Numero_Versao NUMERIC(10,2),
    @Data_Inicio_Validade DATETIME, @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME, @Sistema VARCHAR(50))
AS
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_OPCAO_MENU_PERFIL WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu AND Codigo_Perfil = @Codigo_Perfil AND Cod_Sistema = @Sistema);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_OPCAO_MENU_PERFIL WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu AND Codigo_Perfil = @Codigo_Perfil AND Cod_Sistema = @Sistema AND Data_Hora_Altr = @Data_Hora_Altr);
UPDATE FJX_OPCAO_MENU_PERFIL
SET Numero_Versao = COALESCE(@Numero_Versao, 1), Data_Inicio_Validade = @Data_Inicio_Validade,
    Usuario_Altr = @Usuario, Data_Hora_Altr = next_change_time(Data_Hora_Altr)
WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu AND Codigo_Perfil = @Codigo_Perfil AND Cod_Sistema = @Sistema;
