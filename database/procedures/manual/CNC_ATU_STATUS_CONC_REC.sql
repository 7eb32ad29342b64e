PROCEDURE CNC_ATU_STATUS_CONC_REC (@Status CHAR(2), @Adm VARCHAR(2), @Loja INTEGER, @Data_Pag DATE)
AS
-- The bank-movement status of the receipts of an administrator, store and payment day; only
-- receipts whose status changes are written.
UPDATE CNC_RECEBIMENTO
   SET Rec_Concil_Bancaria = @Status
 WHERE Adm_Codigo_Admin = @Adm AND Loj_Numero_Loja = @Loja AND Rec_Data_Pag = @Data_Pag
   AND Rec_Concil_Bancaria IS NOT @Status;
