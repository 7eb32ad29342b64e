PROCEDURE sp_fjx_usuario_a02 (@Codigo_Usuario INTEGER, @Digito_Verificador VARCHAR(10), @Nome VARCHAR(20), @Tipo_Usuario VARCHAR(10),
    @Codigo_Perfil VARCHAR(20), @Localidade VARCHAR(10), @Lingua VARCHAR(10), @Padrao_Hora VARCHAR(20),
    @Padrao_Data VARCHAR(20), @Padrao_Numero VARCHAR(20), @Separador_Decimal VARCHAR(5),
    @Separador_Grupo VARCHAR(5), @Padrao_Intervalo VARCHAR(20), @Numero_Loja VARCHAR(20),
    @Tipo_Calculo VARCHAR(10), @Senha_Cripto VARCHAR(200), @Senha_Numerica VARCHAR(200),
    @Data_Final_Validade_Senha DATETIME, @Data_Cadastramento DATETIME, @Data_Final_Validade DATETIME,
    @Numero_Versao VARCHAR(20), @Data_Inicio_Validade DATETIME, @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME)
AS
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_USUARIO WHERE Usu_Codigo_Usuario = @Codigo_Usuario);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_USUARIO WHERE Usu_Codigo_Usuario = @Codigo_Usuario AND Data_Hora_Altr = @Data_Hora_Altr);
UPDATE CNC_USUARIO
SET Usu_Digito_Verificador = CAST(NULLIF(TRIM(@Digito_Verificador), '') AS INTEGER),
    Usu_Nome_Usuario = COALESCE(NULLIF(TRIM(@Nome), ''), Usu_Nome_Usuario),
    Usu_Tipo_Usuario = NULLIF(TRIM(@Tipo_Usuario), ''),
    Perf_Codigo_Interno_Perfil = CAST(NULLIF(TRIM(@Codigo_Perfil), '') AS INTEGER),
    Usu_Localidade = NULLIF(TRIM(@Localidade), ''), Usu_Lingua = NULLIF(TRIM(@Lingua), ''),
    Usu_Padrao_Hora = NULLIF(TRIM(@Padrao_Hora), ''), Usu_Padrao_Data = NULLIF(TRIM(@Padrao_Data), ''),
    Usu_Padrao_Numero = NULLIF(TRIM(@Padrao_Numero), ''), Usu_Separador_Decimal = NULLIF(TRIM(@Separador_Decimal), ''),
    Usu_Separador_Grupo = NULLIF(TRIM(@Separador_Grupo), ''), Usu_Padrao_Intervalo = NULLIF(TRIM(@Padrao_Intervalo), ''),
    Usu_Numero_Loja = CAST(NULLIF(TRIM(@Numero_Loja), '') AS INTEGER), Usu_Tipo_Calculo = NULLIF(TRIM(@Tipo_Calculo), ''),
    Usu_Senha = COALESCE(NULLIF(TRIM(@Senha_Cripto), ''), Usu_Senha),
    Usu_Senha_Numerica = NULLIF(TRIM(@Senha_Numerica), ''),
    Usu_Data_Final_Validade_Senha = @Data_Final_Validade_Senha,
    Usu_Data_Cadastramento = @Data_Cadastramento, Usu_Data_Final_Validade = @Data_Final_Validade,
    Numero_Versao = COALESCE(CAST(NULLIF(TRIM(@Numero_Versao), '') AS REAL), 1),
    Data_Inicio_Validade = @Data_Inicio_Validade, Usuario_Altr = @Usuario,
    Data_Hora_Altr = next_change_time(Data_Hora_Altr)
WHERE Usu_Codigo_Usuario = @Codigo_Usuario;
