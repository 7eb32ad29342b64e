PROCEDURE sp_fjx_usuario_i02 (@Codigo_Usuario INTEGER, @Digito_Verificador VARCHAR(10), @Nome VARCHAR(20), @Tipo_Usuario VARCHAR(10),
    @Codigo_Perfil VARCHAR(20), @Localidade VARCHAR(10), @Lingua VARCHAR(10), @Padrao_Hora VARCHAR(20),
    @Padrao_Data VARCHAR(20), @Padrao_Numero VARCHAR(20), @Separador_Decimal VARCHAR(5),
    @Separador_Grupo VARCHAR(5), @Padrao_Intervalo VARCHAR(20), @Numero_Loja VARCHAR(20),
    @Tipo_Calculo VARCHAR(10), @Senha_Cripto VARCHAR(200), @Senha_Numerica VARCHAR(200),
    @Data_Final_Validade_Senha DATETIME, @Data_Cadastramento DATETIME, @Data_Final_Validade DATETIME,
    @Numero_Versao VARCHAR(20), @Data_Inicio_Validade DATETIME, @Usuario VARCHAR(20))
AS
INSERT INTO CNC_USUARIO (Usu_Codigo_Usuario, Usu_Digito_Verificador, Usu_Nome_Usuario, Usu_Tipo_Usuario,
    Perf_Codigo_Interno_Perfil, Usu_Localidade, Usu_Lingua, Usu_Padrao_Hora, Usu_Padrao_Data,
    Usu_Padrao_Numero, Usu_Separador_Decimal, Usu_Separador_Grupo, Usu_Padrao_Intervalo,
    Usu_Numero_Loja, Usu_Tipo_Calculo, Usu_Senha, Usu_Senha_Numerica, Usu_Data_Final_Validade_Senha,
    Usu_Data_Cadastramento, Usu_Data_Final_Validade, Numero_Versao, Data_Inicio_Validade, Usuario_Altr)
VALUES (@Codigo_Usuario, CAST(NULLIF(TRIM(@Digito_Verificador), '') AS INTEGER), TRIM(@Nome), NULLIF(TRIM(@Tipo_Usuario), ''),
    CAST(NULLIF(TRIM(@Codigo_Perfil), '') AS INTEGER), NULLIF(TRIM(@Localidade), ''), NULLIF(TRIM(@Lingua), ''), NULLIF(TRIM(@Padrao_Hora), ''),
    NULLIF(TRIM(@Padrao_Data), ''), NULLIF(TRIM(@Padrao_Numero), ''), NULLIF(TRIM(@Separador_Decimal), ''), NULLIF(TRIM(@Separador_Grupo), ''),
    NULLIF(TRIM(@Padrao_Intervalo), ''), CAST(NULLIF(TRIM(@Numero_Loja), '') AS INTEGER), NULLIF(TRIM(@Tipo_Calculo), ''),
    NULLIF(TRIM(@Senha_Cripto), ''), NULLIF(TRIM(@Senha_Numerica), ''), @Data_Final_Validade_Senha, @Data_Cadastramento,
    @Data_Final_Validade, COALESCE(CAST(NULLIF(TRIM(@Numero_Versao), '') AS REAL), 1), @Data_Inicio_Validade, @Usuario);
