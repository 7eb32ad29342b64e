PROCEDURE CNC_CONS_REC_GRID (@Adm VARCHAR(2), @Loja INTEGER, @Data_Pag DATE, @Banco INTEGER)
AS
-- One receipt by its key (administrator, store, payment day, bank), with the names, the
-- values, its bank status and the processed file it came from.
SELECT r.*
  FROM VW_Recebimento_GRID r
 WHERE r.Adm_Codigo_Admin = @Adm
   AND r.Loj_Numero_Loja = @Loja
   AND r.Rec_Data_Pag = @Data_Pag
   AND r.Rec_Banco = @Banco;
