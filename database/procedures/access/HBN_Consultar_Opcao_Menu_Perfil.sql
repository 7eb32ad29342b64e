PROCEDURE HBN_Consultar_Opcao_Menu_Perfil (@Codigo_Opcao_Menu INTEGER, @Codigo_Perfil INTEGER, @Sistema VARCHAR(50))
AS
-- One row per grant. A grant counts as enabled ('S') only while both the grant and the
-- option itself are enabled, so disabling an option in its register withdraws it from
-- every profile at once. The option code is given under both names its readers use.
SELECT g.Codigo_Opcao_Menu AS Cod_Opcao_Menu,
       g.Codigo_Opcao_Menu AS CODIGO_OPCAO_MENU,
       g.Codigo_Perfil,
       g.Cod_Sistema,
       CASE WHEN g.Ind_Habilitado = 'S' COLLATE BINARY AND o.Ind_Habilitado = 'S' COLLATE BINARY THEN 'S' ELSE 'N' END AS Ind_Habilitado,
       o.Descricao_Acesso AS Descr_Acesso,
       g.Numero_Versao,
       g.Data_Inicio_Validade,
       g.Usuario_Altr,
       g.Data_Hora_Altr AS DataHoraAltr,
       g.Data_Hora_Altr
FROM FJX_OPCAO_MENU_PERFIL g
JOIN FJX_OPCAO_MENU o ON o.Codigo_Opcao_Menu = g.Codigo_Opcao_Menu
WHERE (@Codigo_Opcao_Menu IS NULL OR g.Codigo_Opcao_Menu = @Codigo_Opcao_Menu)
  AND (@Codigo_Perfil IS NULL OR g.Codigo_Perfil = @Codigo_Perfil)
  AND (@Sistema IS NULL OR g.Cod_Sistema = @Sistema)
ORDER BY g.Codigo_Perfil, g.Cod_Sistema, g.Codigo_Opcao_Menu;
