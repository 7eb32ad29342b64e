PROCEDURE SP_CNC_CONFIG_ALT (@Tipo_Config INTEGER, @Configuracao VARCHAR(25), @Valor_Config VARCHAR(1000),
    @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME)
AS
-- Changes name and value of a configuration parameter, refused when someone changed it
-- since it was read. The name stays unique; the version row is never written here.
SELECT RAISE_ERROR('Identificação Inválida.') WHERE @Tipo_Config = 99999;
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_CONFIG WHERE Tipo_Config = @Tipo_Config);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_CONFIG WHERE Tipo_Config = @Tipo_Config AND Data_Hora_Altr = @Data_Hora_Altr);
SELECT RAISE_ERROR('É necessário digitar o Nome da Configuração.') WHERE TRIM(COALESCE(@Configuracao, '')) = '';
SELECT RAISE_ERROR('Já existe uma Configuração com esse Nome!')
WHERE EXISTS (SELECT 1 FROM CNC_CONFIG WHERE Configuracao = @Configuracao AND Tipo_Config <> @Tipo_Config);
UPDATE CNC_CONFIG
   SET Configuracao = @Configuracao, Valor_Config = @Valor_Config, Usuario_Altr = @Usuario,
       Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE Tipo_Config = @Tipo_Config;
