PROCEDURE SP_CNC_ARQUIVOS_SAIDA_CON (@Nome_Exportacao VARCHAR(25))
AS
-- The output-file definition of the export name.
SELECT ArqS_Nome_Exportacao, ArqS_Descricao, ArqS_Nome_Executavel, ArqS_Num_Exportador, ArqS_Ultimo_Sequencial,
       ArqS_Path_Saida, ArqS_F_Proc_Local, ArqS_Path_Executavel, ArqS_Nome_Arquivo, Data_Hora_Altr
  FROM CNC_ARQUIVOS_SAIDA
 WHERE ArqS_Nome_Exportacao = @Nome_Exportacao;
