PROCEDURE CNC_CONS_APROC_GRID (@Or_Codigo VARCHAR(2), @Loja INTEGER, @Data_Movimento DATETIME, @Seq_Arquivo INTEGER,
                               @Seq_Proc INTEGER)
AS
-- One processed file by the key the forms hand over, with its origin's and store's names
-- and its status. A file of an origin that sends one file for the whole chain belongs to
-- no store: its store name is Null.
SELECT ap.Or_Codigo, o.Or_Nome, ap.Loj_Numero_Loja,
       CASE WHEN o.Or_Loja = 1 THEN NULL ELSE l.Loj_Nome_Loja END AS Loj_Nome_Loja,
       ap.AProc_Data_Movimento, ap.AProc_Num_Seq_Arquivo, ap.AProc_Num_Seq_Proc, ap.AProc_Nome_Arquivo,
       ap.AProc_Data_Entrada, ap.AProc_Qtd_Registros_Proc, ap.AProc_Qtd_Registros_Descart, ap.Aproc_Ind_Status,
       s.SArq_Descricao
  FROM CNC_ARQUIVOS_PROCESSADOS ap
  JOIN CNC_ORIGEM_ARQUIVO o ON o.Or_Codigo = ap.Or_Codigo
  LEFT JOIN CNC_LOJA l ON l.Loj_Numero_Loja = ap.Loj_Numero_Loja
  LEFT JOIN CNC_STATUS_ARQUIVO s ON s.Aproc_Ind_Status = ap.Aproc_Ind_Status
 WHERE ap.Or_Codigo = @Or_Codigo
   AND ap.Loj_Numero_Loja = @Loja
   AND ap.AProc_Data_Movimento = @Data_Movimento
   AND ap.AProc_Num_Seq_Arquivo = @Seq_Arquivo
   AND ap.AProc_Num_Seq_Proc = @Seq_Proc;
