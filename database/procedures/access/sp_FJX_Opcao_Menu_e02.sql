PROCEDURE sp_FJX_Opcao_Menu_e02 (@Codigo_Opcao_Menu INTEGER, @Data_Hora_Altr DATETIME)
AS
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_OPCAO_MENU WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_OPCAO_MENU WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu AND Data_Hora_Altr = @Data_Hora_Altr);
SELECT RAISE_ERROR('A opção de menu possui opções subordinadas ou está concedida a perfis.')
WHERE EXISTS (SELECT 1 FROM FJX_OPCAO_MENU WHERE Opcao_Menu_Pai = @Codigo_Opcao_Menu)
   OR EXISTS (SELECT 1 FROM FJX_OPCAO_MENU_PERFIL WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu);
DELETE FROM FJX_OPCAO_MENU WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu;
