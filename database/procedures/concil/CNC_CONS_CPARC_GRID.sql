PROCEDURE CNC_CONS_CPARC_GRID (@NSU INTEGER, @Adm VARCHAR(2), @Data DATETIME)
AS
-- The parcels of a transaction in number order, for its detail's parcel grid and the parcel
-- detail: the MF and MB statuses under the grid's names and under the parcel's own.
SELECT p.CParc_Numero_Parcela, p.CParc_Data_Contabil, p.CParc_Valor_Parcela, p.CParc_Valor_Liquido AS valor_liquido,
       p.CParc_Conc_Admin_Mov_Financ AS Conc_Admin_Mov_Financ, p.CParc_Conc_Admin_Mov_Banco AS Conc_Admin_Mov_Banco,
       t.Adm_Codigo_Admin, p.CParc_Data_RV, p.CParc_Flag_Exportado, p.CParc_AProc_Origem_Banco,
       p.CParc_AProc_Origem_Financ, p.CParc_Conc_Admin_Mov_Banco, p.CParc_Conc_Admin_Mov_Financ,
       p.CParc_Status_DV_Pag, p.CParc_Data_Prev_Pag
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
 WHERE t.Adm_Codigo_Admin = @Adm AND t.Conc_NSU_Admin = @NSU AND t.Conc_Data_Transacao = @Data
 ORDER BY p.CParc_Numero_Parcela;
