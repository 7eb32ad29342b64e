PROCEDURE sp_FJX_OPCAO_MENU_inc (@Codigo_Opcao_Menu INTEGER, @Opcao_Menu_Pai INTEGER, @Explicacao_Menu VARCHAR(200),
    @Descricao_Acesso VARCHAR(200), @Ind_Habilitado CHAR(1), @Ind_Modulo_Q9V CHAR(1), @Separador CHAR(1),
    @Sequencial_Opcao_Menu INTEGER, @Tecla_Atalho INTEGER, @Tecla_Modificador INTEGER,
    @Programa VARCHAR(100), @Ind_Abrir_Nova_Janela CHAR(1), @Largura_Janela INTEGER,
    @Altura_Janela INTEGER, @Tooltip VARCHAR(200), @Manutencao_Cadastro VARCHAR(100),
    @Ind_Tipo_Cadastro CHAR(1), @Numero_Versao NUMERIC(10,2), @Data_Inicio_Validade DATETIME)
AS
INSERT INTO FJX_OPCAO_MENU (Codigo_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descricao_Acesso,
    Ind_Habilitado, Ind_Modulo_Q9V, Separador, Sequencial_Opcao_Menu, Tecla_Atalho, Tecla_Modificador,
    Programa, Ind_Abrir_Nova_Janela, Largura_Janela, Altura_Janela, Tooltip, Manutencao_Cadastro,
    Ind_Tipo_Cadastro, Numero_Versao, Data_Inicio_Validade, Usuario_Altr)
VALUES (@Codigo_Opcao_Menu, @Opcao_Menu_Pai, @Explicacao_Menu, @Descricao_Acesso,
    COALESCE(NULLIF(@Ind_Habilitado, ''), 'S'), @Ind_Modulo_Q9V, @Separador, @Sequencial_Opcao_Menu,
    @Tecla_Atalho, @Tecla_Modificador, @Programa, @Ind_Abrir_Nova_Janela, @Largura_Janela,
    @Altura_Janela, @Tooltip, @Manutencao_Cadastro, @Ind_Tipo_Cadastro,
    COALESCE(@Numero_Versao, 1), @Data_Inicio_Validade, NULL);
