PROCEDURE CNC_CONS_DESC_PREC (@Or_Codigo VARCHAR(2), @Loja INTEGER, @Data_Movimento DATETIME, @Seq_Arquivo INTEGER,
    @Seq_Proc INTEGER, @Sequencial INTEGER)
AS
-- The forecasts its processor discarded
-- of one processed file, by the key the forms hand over: every record of the file, or the
-- one of the sequence when it is given. The file's key is on every row.
SELECT grid.*, grid.Adm_Nome_Administradora AS NOME_ADMINISTRADORA,
       CASE WHEN grid.PRec_Valor_Previsto = 0 THEN grid.PRec_Valor_Credito ELSE grid.PRec_Valor_Previsto END AS Valor
  FROM VW_APROC_DESC_PREC grid
 WHERE grid.Or_Codigo = @Or_Codigo
   AND grid.Loj_Numero_Loja = @Loja
   AND grid.AProc_Data_Movimento = @Data_Movimento
   AND grid.AProc_Num_Seq_Arquivo = @Seq_Arquivo
   AND grid.AProc_Num_Seq_Proc = @Seq_Proc
   AND (@Sequencial IS NULL OR grid.DPRec_Sequencial = @Sequencial)
 ORDER BY grid.DPRec_Sequencial;
