PROCEDURE SP_CONCILIA_RECEBIMENTO (@Adm VARCHAR(2), @Loja INTEGER, @Data_Pag DATE, @Status CHAR(2), @Banco INTEGER,
                                   @Id INTEGER)
AS
-- Reconciles a receipt (administrator, store, payment day, bank) under a header together
-- with every forecast it settles: those of the administrator and the store's hierarchy
-- paid through that bank on that day (the day the money arrived, else the forecast's
-- payment date). All of them take the status; only rows whose status changes are written,
-- so that the caller can tell whether the run reconciled anything that was not yet.
DECLARE @Achou INTEGER;
SELECT @Achou = 1 FROM CNC_CONCIL_MANUAL WHERE CMan_Id_Conciliacao = @Id;
IF @Achou IS NULL
    RAISE_ERROR('Conciliação manual ' || @Id || ' não encontrada.');
IF NOT EXISTS (SELECT 1 FROM CNC_RECEBIMENTO
                WHERE Adm_Codigo_Admin = @Adm AND Loj_Numero_Loja = @Loja AND Rec_Data_Pag = @Data_Pag
                  AND Rec_Banco = @Banco)
    RAISE_ERROR('Recebimento não encontrado.');
UPDATE CNC_RECEBIMENTO
   SET Rec_Concil_Bancaria = @Status
 WHERE Adm_Codigo_Admin = @Adm AND Loj_Numero_Loja = @Loja AND Rec_Data_Pag = @Data_Pag AND Rec_Banco = @Banco
   AND Rec_Concil_Bancaria IS NOT @Status;
UPDATE CNC_PREVISAO_RECEBIMENTO
   SET PRec_Concil_Bancaria = @Status
 WHERE Adm_Codigo_Admin = @Adm
   AND PRec_Concil_Bancaria IS NOT @Status
   AND PRec_Banco = @Banco
   AND COALESCE(PRec_Data_Pag_Real, PRec_Data_Pag) = @Data_Pag
   AND Loj_Numero_Loja IN (WITH RECURSIVE hierarquia (n) AS (
                               SELECT @Loja
                               UNION
                               SELECT l.Loj_Numero_Loja FROM CNC_LOJA l JOIN hierarquia h ON l.Loj_Numero_Loja_Sup = h.n)
                           SELECT n FROM hierarquia);
