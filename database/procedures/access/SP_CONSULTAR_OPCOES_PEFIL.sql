PROCEDURE SP_CONSULTAR_OPCOES_PEFIL (@Codigo_Perfil INTEGER, @Sistema VARCHAR(50))
AS
-- Every option, with the profile's code where the profile holds it in the system (in any
-- system when none is given).
SELECT o.Descricao_Acesso AS Descr_Acesso,
       o.Codigo_Opcao_Menu AS Cod_Opcao_Menu,
       CASE WHEN EXISTS (SELECT 1 FROM FJX_OPCAO_MENU_PERFIL g
                         WHERE g.Codigo_Opcao_Menu = o.Codigo_Opcao_Menu
                           AND g.Codigo_Perfil = @Codigo_Perfil
                           AND (@Sistema IS NULL OR g.Cod_Sistema = @Sistema))
            THEN @Codigo_Perfil END AS Codigo_Perfil
FROM FJX_OPCAO_MENU o
ORDER BY o.Codigo_Opcao_Menu;
