-- The single-action right of the reconciliation inquiry that the menu does not carry: the
-- manual reconciliation of one transaction or parcel from its detail ("&Manual").
INSERT INTO FJX_OPCAO_MENU (Codigo_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descricao_Acesso, Ind_Habilitado, Sequencial_Opcao_Menu, Numero_Versao, Data_Inicio_Validade, Usuario_Altr) VALUES
    (4310, 4300, 'Conciliação Manual', 'Conciliação Manual de Transação/Parcela', 'S', 3, 1, '2004-01-01 00:00:00', 'SISTEMA');
