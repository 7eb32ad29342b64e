PROCEDURE SP_CNC_CONFIG_EXC (@Tipo_Config INTEGER)
AS
-- Deletes a configuration parameter; the version row stays.
SELECT RAISE_ERROR('Identificação Inválida.') WHERE @Tipo_Config = 99999;
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_CONFIG WHERE Tipo_Config = @Tipo_Config);
DELETE FROM CNC_CONFIG WHERE Tipo_Config = @Tipo_Config;
