PROCEDURE CNC_CONS_AJ_GRID_PAG_FIXA (@Data_Pag_Real DATE, @Adm VARCHAR(2), @Numero_RV VARCHAR(12), @Data_Ajuste DATE,
                                     @Data_Pag DATE, @Loja INTEGER, @Identificador VARCHAR(20))
AS
-- The adjustments of a summary whose forecast was paid on another day than the one
-- announced: the same adjustments as CNC_CONS_AJ_GRID, each shown as paid on the day the
-- summary's money arrived (Data_Pagamento), since they were settled with it.
SELECT g.Adm_Codigo_Admin, g.Adm_Nome_Administradora, g.Aj_Numero_RV, g.Aj_Data_Ajuste, g.PRec_Data_Pag,
       @Data_Pag_Real AS Data_Pagamento, g.Loj_Numero_Loja, g.Loj_Nome_Loja, g.Aj_Loja_Original,
       g.LOJ_NOME_LOJA_ORIGINAL, g.Aj_Identificador, g.Aj_Valor_Ajuste, g.Aj_Conc_Admin_Mov_Financ, g.Mot_Codigo,
       g.Mot_Descricao, g.TA_Codigo, g.TA_Descricao, g.Prod_Codigo, g.Prod_Nome_Produto, g.Aj_Flag_Exportado,
       g.Conc_NSU_Admin, g.Conc_Data_Transacao, g.Aj_RV_Original, g.Aj_Num_Cartao, g.Aj_Data_Carta, g.Aj_Mes_Referencia,
       g.Aj_Num_Referencia
  FROM VW_AJUSTES_GRID g
 WHERE g.Adm_Codigo_Admin = @Adm
   AND g.Aj_Numero_RV = @Numero_RV
   AND g.Aj_Data_Ajuste = @Data_Ajuste
   AND g.PRec_Data_Pag = @Data_Pag
   AND g.Loj_Numero_Loja = @Loja
   AND (@Identificador IS NULL OR g.Aj_Identificador = @Identificador)
 ORDER BY g.Aj_Identificador;
