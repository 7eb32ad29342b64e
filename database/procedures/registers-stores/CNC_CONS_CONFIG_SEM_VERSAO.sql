PROCEDURE CNC_CONS_CONFIG_SEM_VERSAO (@Tipo_Config INTEGER, @Configuracao VARCHAR(25))
AS
-- The configuration parameters but the database version (99999): every one, the one of the
-- identification or the one of the name.
SELECT Tipo_Config, Configuracao, Valor_Config, Data_Hora_Altr
  FROM CNC_CONFIG
 WHERE Tipo_Config <> 99999
   AND (@Tipo_Config IS NULL OR Tipo_Config = @Tipo_Config)
   AND (@Configuracao IS NULL OR Configuracao = @Configuracao)
 ORDER BY Tipo_Config;
