PROCEDURE CNC_CONS_ERROS_GENERIC (@Or_Codigo VARCHAR(2), @Loja INTEGER, @Data_Movimento DATETIME, @Seq_Arquivo INTEGER,
    @Seq_Proc INTEGER, @Sequencial INTEGER)
AS
-- The errors a processor met in one processed file that are about no record, by the key
-- the forms hand over: every error of the file, or the one of the sequence when it is
-- given. The file's key is on every row.
SELECT ap.Or_Codigo, ap.Loj_Numero_Loja, ap.AProc_Data_Movimento, ap.AProc_Num_Seq_Arquivo, ap.AProc_Num_Seq_Proc,
       e.EGen_Sequencial, e.EGen_Data_Ocorrencia, e.EGen_Ocorrencia
  FROM CNC_ARQUIVOS_PROCESSADOS ap
  JOIN CNC_ERROS_GENERICOS e ON e.AProc_Id = ap.AProc_Id
 WHERE ap.Or_Codigo = @Or_Codigo
   AND ap.Loj_Numero_Loja = @Loja
   AND ap.AProc_Data_Movimento = @Data_Movimento
   AND ap.AProc_Num_Seq_Arquivo = @Seq_Arquivo
   AND ap.AProc_Num_Seq_Proc = @Seq_Proc
   AND (@Sequencial IS NULL OR e.EGen_Sequencial = @Sequencial)
 ORDER BY e.EGen_Sequencial;
