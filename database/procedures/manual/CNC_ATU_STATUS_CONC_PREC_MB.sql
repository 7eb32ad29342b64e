PROCEDURE CNC_ATU_STATUS_CONC_PREC_MB (@Status CHAR(2), @Data_Pag_Real DATE, @Adm VARCHAR(2), @Loja INTEGER,
                                       @Numero_RO VARCHAR(12), @Data_RO DATE, @Data_Pag DATE, @Banco INTEGER)
AS
-- The bank-movement status of one forecast, settled by a receipt of @Banco; @Data_Pag_Real,
-- when given, is the day the money actually arrived (the receipt's, when it differs from
-- the forecast's payment date). A forecast that has all of it already is left alone (no
-- row changes), so that the caller can tell a forecast reconciled again from a new one.
IF NOT EXISTS (SELECT 1 FROM CNC_PREVISAO_RECEBIMENTO
                WHERE Adm_Codigo_Admin = @Adm AND PRec_Numero_RO = @Numero_RO AND PRec_Data_RO = @Data_RO
                  AND PRec_Data_Pag = @Data_Pag AND Loj_Numero_Loja = @Loja)
    RAISE_ERROR('Previsão de recebimento não encontrada.');
UPDATE CNC_PREVISAO_RECEBIMENTO
   SET PRec_Concil_Bancaria = @Status,
       PRec_Data_Pag_Real = COALESCE(@Data_Pag_Real, PRec_Data_Pag_Real),
       PRec_Banco = COALESCE(PRec_Banco, @Banco)
 WHERE Adm_Codigo_Admin = @Adm AND PRec_Numero_RO = @Numero_RO AND PRec_Data_RO = @Data_RO
   AND PRec_Data_Pag = @Data_Pag AND Loj_Numero_Loja = @Loja
   AND (PRec_Concil_Bancaria IS NOT @Status
        OR (@Data_Pag_Real IS NOT NULL AND PRec_Data_Pag_Real IS NOT @Data_Pag_Real)
        OR (PRec_Banco IS NULL AND @Banco IS NOT NULL));
