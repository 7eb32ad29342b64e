PROCEDURE HBN_SUPORTE_OPCAO_MENU_CONS_NIVEL (@Codigo_Opcao_Menu INTEGER, @Perfil INTEGER, @Pais VARCHAR(4000))
AS
-- The options right below the given one (the top level when it is not given), limited to
-- the options granted to the profile when one is given. The open-menu list only travels
-- along: which entries are open is decided by the caller.
SELECT o.Codigo_Opcao_Menu, o.Opcao_Menu_Pai, o.Explicacao_Menu, o.Descricao_Acesso,
       o.Sequencial_Opcao_Menu, o.Programa, o.Ind_Habilitado
FROM FJX_OPCAO_MENU o
WHERE ((@Codigo_Opcao_Menu IS NULL AND o.Opcao_Menu_Pai IS NULL)
       OR o.Opcao_Menu_Pai = @Codigo_Opcao_Menu)
  AND (@Perfil IS NULL OR EXISTS (SELECT 1 FROM FJX_OPCAO_MENU_PERFIL g
                                  WHERE g.Codigo_Opcao_Menu = o.Codigo_Opcao_Menu
                                    AND g.Codigo_Perfil = @Perfil))
ORDER BY o.Sequencial_Opcao_Menu, o.Codigo_Opcao_Menu;
