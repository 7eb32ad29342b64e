PROCEDURE CNC_CONS_AEXP (@Nome_Exportacao VARCHAR(25), @Sequencial INTEGER)
AS
-- One exported file by its key: the exporter's name and the file's sequence.
SELECT ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Nome_Arquivo, AExp_Data_Exportacao, AExp_Data_Lancamento,
       AExp_Data_Mov_Inicial, AExp_Data_Mov_Final, Usu_Nome_Usuario, AExp_Flag_Resposta, AExp_Numero_Registros,
       AExp_Numero_Registros_Ac, AExp_Total_Documentos, AExp_Total_Documentos_Ac, AExp_Total_Valor, AExp_Total_Valor_Ac
  FROM CNC_Arquivos_Exportados
 WHERE ArqS_Nome_Exportacao = @Nome_Exportacao AND AExp_Sequencial = @Sequencial;
