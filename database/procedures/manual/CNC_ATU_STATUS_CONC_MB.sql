PROCEDURE CNC_ATU_STATUS_CONC_MB (@Status CHAR(2), @Adm VARCHAR(2), @Loja INTEGER, @Data_Pag DATE)
AS
-- The bank-movement status of what an administrator pays a store on a day: the parcels it
-- pays that day (CParc_Data_Contabil), and their transactions, which take the status their
-- parcels share (the open status while they differ). Only rows whose status changes are
-- written: the same status again writes nothing.
UPDATE CNC_CONCIL_PARCELA
   SET CParc_Conc_Admin_Mov_Banco = @Status
 WHERE CParc_Data_Contabil = @Data_Pag
   AND CParc_Conc_Admin_Mov_Banco IS NOT @Status
   AND Conc_Id IN (SELECT Conc_Id FROM CNC_CONCIL_TRANSACAO WHERE Adm_Codigo_Admin = @Adm AND Loj_Numero_Loja = @Loja);
UPDATE CNC_CONCIL_TRANSACAO
   SET CSint_Conc_Admin_Mov_Banco =
           (SELECT CASE WHEN COUNT(DISTINCT COALESCE(p.CParc_Conc_Admin_Mov_Banco, '  ')) = 1
                        THEN MAX(COALESCE(p.CParc_Conc_Admin_Mov_Banco, '  ')) ELSE '  ' END
              FROM CNC_CONCIL_PARCELA p
             WHERE p.Conc_Id = CNC_CONCIL_TRANSACAO.Conc_Id)
 WHERE Adm_Codigo_Admin = @Adm AND Loj_Numero_Loja = @Loja
   AND Conc_Id IN (SELECT Conc_Id FROM CNC_CONCIL_PARCELA WHERE CParc_Data_Contabil = @Data_Pag)
   AND CSint_Conc_Admin_Mov_Banco IS NOT
           (SELECT CASE WHEN COUNT(DISTINCT COALESCE(p.CParc_Conc_Admin_Mov_Banco, '  ')) = 1
                        THEN MAX(COALESCE(p.CParc_Conc_Admin_Mov_Banco, '  ')) ELSE '  ' END
              FROM CNC_CONCIL_PARCELA p
             WHERE p.Conc_Id = CNC_CONCIL_TRANSACAO.Conc_Id);
