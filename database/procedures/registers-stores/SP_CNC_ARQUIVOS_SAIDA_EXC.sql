PROCEDURE SP_CNC_ARQUIVOS_SAIDA_EXC (@Nome_Exportacao VARCHAR(25), @Data_Hora_Altr DATETIME)
AS
-- Deletes the definition of the export name, unless someone changed it since it was read.
-- The register removes its document types first, in the same transaction.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_ARQUIVOS_SAIDA WHERE ArqS_Nome_Exportacao = @Nome_Exportacao);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_ARQUIVOS_SAIDA
                   WHERE ArqS_Nome_Exportacao = @Nome_Exportacao AND Data_Hora_Altr = @Data_Hora_Altr);
DELETE FROM CNC_ARQUIVOS_SAIDA WHERE ArqS_Nome_Exportacao = @Nome_Exportacao;
