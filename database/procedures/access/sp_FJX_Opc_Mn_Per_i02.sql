PROCEDURE sp_FJX_Opc_Mn_Per_i02 (@Codigo_Opcao_Menu INTEGER, @Codigo_Perfil INTEGER, @Numero_Versao NUMERIC(10,2),
    @Data_Inicio_Validade DATETIME, @Sistema VARCHAR(50), @Usuario VARCHAR(20))
AS
-- A grant is enabled from the moment it is given.
INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema, Numero_Versao,
    Data_Inicio_Validade, Usuario_Altr)
VALUES (@Codigo_Opcao_Menu, @Codigo_Perfil, @Sistema, COALESCE(@Numero_Versao, 1),
    @Data_Inicio_Validade, @Usuario);
