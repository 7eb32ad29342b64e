PROCEDURE HBN_Consultar_OpcaoMenu (@Codigo_Opcao_Menu INTEGER)
AS
SELECT o.Codigo_Opcao_Menu AS Cod_Opcao_Menu,
       o.Opcao_Menu_Pai,
       o.Explicacao_Menu,
       o.Descricao_Acesso AS Descr_Acesso,
       o.Ind_Habilitado,
       o.Ind_Modulo_Q9V,
       o.Separador,
       o.Sequencial_Opcao_Menu,
       o.Tecla_Atalho,
       o.Tecla_Modificador,
       o.Programa,
       o.Ind_Abrir_Nova_Janela,
       o.Largura_Janela,
       o.Altura_Janela,
       o.Tooltip,
       o.Manutencao_Cadastro,
       o.Ind_Tipo_Cadastro,
       o.Numero_Versao,
       o.Data_Inicio_Validade,
       p.Explicacao_Menu AS Descricao_Sup,
       o.Usuario_Altr,
       o.Data_Hora_Altr
FROM FJX_OPCAO_MENU o
LEFT JOIN FJX_OPCAO_MENU p ON p.Codigo_Opcao_Menu = o.Opcao_Menu_Pai
WHERE @Codigo_Opcao_Menu IS NULL OR o.Codigo_Opcao_Menu = @Codigo_Opcao_Menu
ORDER BY o.Codigo_Opcao_Menu;
