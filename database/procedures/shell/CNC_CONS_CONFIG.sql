PROCEDURE CNC_CONS_CONFIG (@Tipo_Config INTEGER, @Configuracao VARCHAR(25))
AS
SELECT Tipo_Config, Configuracao, Valor_Config, Data_Hora_Altr
  FROM CNC_CONFIG
 WHERE (@Tipo_Config IS NULL OR Tipo_Config = @Tipo_Config)
   AND (@Configuracao IS NULL OR Configuracao = @Configuracao)
 ORDER BY Tipo_Config;
