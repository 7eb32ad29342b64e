FUNCTION fn_StatusConciliacaoVendas (@Adm_Codigo_Admin VARCHAR(2), @Data_Transacao DATETIME, @Loj_Numero_Loja INTEGER, @PRec_Numero_RO VARCHAR(12)) RETURNS CHAR(1)
AS
-- The sales-movement status of a row of the store's receivables: 'C' when every sale of
-- the administrator and store on that movement day (under that summary, when one is
-- given) is reconciled automatically or by hand, ' ' while any is pending.
RETURN CASE WHEN EXISTS (
           SELECT 1
             FROM CNC_CONCIL_TRANSACAO t
             LEFT JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
            WHERE t.Loj_Numero_Loja = @Loj_Numero_Loja
              AND t.CSint_Data_Contabil = @Data_Transacao
              AND t.Adm_Codigo_Admin = @Adm_Codigo_Admin
              AND (@PRec_Numero_RO IS NULL OR d.CDet_Numero_RV = @PRec_Numero_RO)
              AND COALESCE(t.CSint_Conc_Admin_Mov_Vendas, '  ') NOT IN ('00', 'CM'))
       THEN ' ' ELSE 'C' END;
