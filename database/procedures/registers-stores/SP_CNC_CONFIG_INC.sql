PROCEDURE SP_CNC_CONFIG_INC (@Tipo_Config INTEGER, @Configuracao VARCHAR(25), @Valor_Config VARCHAR(1000),
    @Usuario VARCHAR(20))
AS
-- A new configuration parameter. The identification 99999 holds the database version and
-- is never written here; identification and name are unique.
SELECT RAISE_ERROR('Identificação Inválida.') WHERE @Tipo_Config IS NULL OR @Tipo_Config < 0 OR @Tipo_Config >= 99999;
SELECT RAISE_ERROR('É necessário digitar o Nome da Configuração.') WHERE TRIM(COALESCE(@Configuracao, '')) = '';
SELECT RAISE_ERROR('Já existe uma Configuração com essa Identificação!')
WHERE EXISTS (SELECT 1 FROM CNC_CONFIG WHERE Tipo_Config = @Tipo_Config);
SELECT RAISE_ERROR('Já existe uma Configuração com esse Nome!')
WHERE EXISTS (SELECT 1 FROM CNC_CONFIG WHERE Configuracao = @Configuracao);
INSERT INTO CNC_CONFIG (Tipo_Config, Configuracao, Valor_Config, Usuario_Altr)
VALUES (@Tipo_Config, @Configuracao, @Valor_Config, @Usuario);
