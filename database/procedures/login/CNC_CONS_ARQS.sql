PROCEDURE CNC_CONS_ARQS (@Nome_Exportacao VARCHAR(25), @Nome_Executavel VARCHAR(20), @Proc_Local INTEGER)
AS
-- Output-file definitions by export name, by executable name and by whether they run on
-- the operator's machine (1); a NULL argument does not filter.
SELECT *
FROM CNC_ARQUIVOS_SAIDA
WHERE (@Nome_Exportacao IS NULL OR ArqS_Nome_Exportacao = @Nome_Exportacao)
  AND (@Nome_Executavel IS NULL OR ArqS_Nome_Executavel = @Nome_Executavel)
  AND (@Proc_Local IS NULL OR ArqS_F_Proc_Local = @Proc_Local)
ORDER BY ArqS_Nome_Exportacao;
