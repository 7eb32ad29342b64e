PROCEDURE CNC_CONS_APROC_POR_ID (@AProc_Id INTEGER)
AS
-- The processed input file a movement came in, by the id the movement keeps.
SELECT ap.AProc_Id, ap.AProc_Nome_Arquivo, ap.Or_Codigo, ap.Loj_Numero_Loja, ap.AProc_Data_Movimento,
       ap.AProc_Num_Seq_Arquivo, ap.AProc_Num_Seq_Proc, ap.AProc_Data_Entrada
  FROM CNC_ARQUIVOS_PROCESSADOS ap
 WHERE ap.AProc_Id = @AProc_Id;
