PROCEDURE SP_CONSULTAR_OPCOES_PEFIL (@Codigo_Perfil INTEGER, @Sistema VARCHAR(50))
AS
-- Every option, with the profile's code where the profile holds it in the system (in any
-- system when none is given), and the flag of that grant: only "S" grants the option.
SELECT o.Descricao_Acesso AS Descr_Acesso,
       o.Codigo_Opcao_Menu AS Cod_Opcao_Menu,
       CASE WHEN g.Codigo_Opcao_Menu IS NOT NULL THEN @Codigo_Perfil END AS Codigo_Perfil,
       g.Ind_Habilitado
FROM FJX_OPCAO_MENU o
LEFT JOIN (SELECT Codigo_Opcao_Menu, MAX(Ind_Habilitado) AS Ind_Habilitado
             FROM FJX_OPCAO_MENU_PERFIL
            WHERE Codigo_Perfil = @Codigo_Perfil
              AND (@Sistema IS NULL OR Cod_Sistema = @Sistema)
            GROUP BY Codigo_Opcao_Menu) g ON g.Codigo_Opcao_Menu = o.Codigo_Opcao_Menu
ORDER BY o.Codigo_Opcao_Menu;
