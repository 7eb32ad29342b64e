PROCEDURE CNC_CONS_DESC_CONCIL (@Or_Codigo VARCHAR(2), @Loja INTEGER, @Data_Movimento DATETIME, @Seq_Arquivo INTEGER,
    @Seq_Proc INTEGER, @Sequencial INTEGER)
AS
-- The transactions its processor discarded
-- of one processed file, by the key the forms hand over: every record of the file, or the
-- one of the sequence when it is given. The file's key is on every row. The valid value is
-- fn_ValorValido's rule written out: a file may discard a hundred thousand records, and a
-- call of the function for each costs more than the whole read.
SELECT grid.*, grid.Adm_Nome_Administradora AS NOME_ADMINISTRADORA,
       CASE WHEN grid.CSint_Valor_Admin > 0 THEN grid.CSint_Valor_Admin
            WHEN grid.CSint_Valor_Tef > 0 THEN grid.CSint_Valor_Tef
            ELSE grid.CSint_Valor_Loja END AS Valor_Valido
  FROM VW_APROC_DESC_CONCIL grid
 WHERE grid.Or_Codigo = @Or_Codigo
   AND grid.Loj_Numero_Loja = @Loja
   AND grid.AProc_Data_Movimento = @Data_Movimento
   AND grid.AProc_Num_Seq_Arquivo = @Seq_Arquivo
   AND grid.AProc_Num_Seq_Proc = @Seq_Proc
   AND (@Sequencial IS NULL OR grid.DConc_Sequencial = @Sequencial)
 ORDER BY grid.DConc_Sequencial;
