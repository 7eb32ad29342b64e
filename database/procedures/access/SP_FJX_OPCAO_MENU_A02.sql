PROCEDURE SP_FJX_OPCAO_MENU_A02 (@Codigo_Opcao_Menu INTEGER, @Opcao_Menu_Pai INTEGER, @Explicacao_Menu VARCHAR(200),
    @Descricao_Acesso VARCHAR(200), @Ind_Habilitado CHAR(1), @Ind_Modulo_Q9V CHAR(1), @Separador CHAR(1),
    @Sequencial_Opcao_Menu INTEGER, @Tecla_Atalho INTEGER, @Tecla_Modificador INTEGER,
    @Programa VARCHAR(100), @Ind_Abrir_Nova_Janela CHAR(1), @Largura_Janela INTEGER,
    @Altura_Janela INTEGER, @Tooltip VARCHAR(200), @Manutencao_Cadastro VARCHAR(100),
    @Ind_Tipo_Cadastro CHAR(1), @Numero_Versao NUMERIC(10,2), @Data_Inicio_Validade DATETIME,
    @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME)
AS
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_OPCAO_MENU WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_OPCAO_MENU WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu AND Data_Hora_Altr = @Data_Hora_Altr);
UPDATE FJX_OPCAO_MENU
SET Opcao_Menu_Pai = @Opcao_Menu_Pai, Explicacao_Menu = @Explicacao_Menu,
    Descricao_Acesso = @Descricao_Acesso, Ind_Habilitado = COALESCE(NULLIF(@Ind_Habilitado, ''), 'S'),
    Ind_Modulo_Q9V = @Ind_Modulo_Q9V, Separador = @Separador,
    Sequencial_Opcao_Menu = @Sequencial_Opcao_Menu, Tecla_Atalho = @Tecla_Atalho,
    Tecla_Modificador = @Tecla_Modificador, Programa = @Programa,
    Ind_Abrir_Nova_Janela = @Ind_Abrir_Nova_Janela, Largura_Janela = @Largura_Janela,
    Altura_Janela = @Altura_Janela, Tooltip = @Tooltip, Manutencao_Cadastro = @Manutencao_Cadastro,
    Ind_Tipo_Cadastro = @Ind_Tipo_Cadastro, Numero_Versao = COALESCE(@Numero_Versao, 1),
    Data_Inicio_Validade = @Data_Inicio_Validade, Usuario_Altr = @Usuario,
    Data_Hora_Altr = next_change_time(Data_Hora_Altr)
WHERE Codigo_Opcao_Menu = @Codigo_Opcao_Menu;
