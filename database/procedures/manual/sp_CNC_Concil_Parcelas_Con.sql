PROCEDURE sp_CNC_Concil_Parcelas_Con (@NSU INTEGER, @Adm VARCHAR(2), @Data DATETIME, @Parcela INTEGER)
AS
-- The parcel of a transaction with that number, with its financial and bank statuses and its
-- export mask.
SELECT p.CParc_Numero_Parcela, p.CParc_Conc_Admin_Mov_Financ, p.CParc_Conc_Admin_Mov_Banco, p.CParc_Flag_Exportado,
       p.CParc_Data_Contabil
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
 WHERE t.Adm_Codigo_Admin = @Adm AND t.Conc_NSU_Admin = @NSU AND t.Conc_Data_Transacao = @Data
   AND p.CParc_Numero_Parcela = @Parcela;
