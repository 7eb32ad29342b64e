-- The adjustments inquiry's views: one row per adjustment, and the monthly totals of the
-- POS rental adjustments against the rental contracts.

-- One row per adjustment with the names of its administrator, stores, reason, type and
-- product. DATA_PAGAMENTO is the day it was paid (PRec_Data_Pag, the forecast's day,
-- unless it was anticipated).
CREATE VIEW VW_AJUSTES_GRID AS
SELECT aj.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       aj.Aj_Numero_RV,
       aj.Aj_Data_Ajuste,
       aj.PRec_Data_Pag,
       aj.Aj_Data_Pagamento AS Data_Pagamento,
       aj.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       aj.Aj_Loja_Original,
       lo.Loj_Nome_Loja AS LOJ_NOME_LOJA_ORIGINAL,
       aj.Aj_Identificador,
       aj.Aj_Valor_Ajuste,
       aj.Aj_Conc_Admin_Mov_Financ,
       aj.Mot_Codigo,
       m.Mot_Descricao,
       m.TA_Codigo,
       ta.TA_Descricao,
       aj.Prod_Codigo,
       pr.Prod_Nome_Produto,
       aj.Aj_Flag_Exportado,
       aj.Conc_NSU_Admin,
       aj.Conc_Data_Transacao,
       aj.Aj_RV_Original,
       aj.Aj_Num_Cartao,
       aj.Aj_Data_Carta,
       aj.Aj_Mes_Referencia,
       aj.Aj_Num_Referencia
  FROM CNC_AJUSTES aj
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = aj.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = aj.Loj_Numero_Loja
  LEFT JOIN CNC_LOJA lo ON lo.Loj_Numero_Loja = aj.Aj_Loja_Original
  LEFT JOIN CNC_MOTIVO_AJUSTE m ON m.Adm_Codigo_Admin = aj.Adm_Codigo_Admin AND m.Mot_Codigo = aj.Mot_Codigo
  LEFT JOIN CNC_TIPO_AJUSTE ta ON ta.TA_Codigo = m.TA_Codigo
  LEFT JOIN CNC_PRODUTO pr ON pr.Prod_Codigo = aj.Prod_Codigo;

-- One row per administrator, store, adjustment type, month of the adjustments (MES_MOV)
-- and month of their payment (MES_PAG), both "YYYY/MM": the month's total of
-- adjustments against the monthly rental the store's contracts with the administrator
-- set. STATUS_REVISAO "A" (analysed) when none of the month's adjustments is still
-- open, " " (pending) otherwise; STATUS_ATUAL their MF status, two blanks while any is
-- open. Both amounts are added up in cents, so that adjustments that match the rental
-- come out as the very same amount.
CREATE VIEW VW_AJUSTES_GRID2 AS
SELECT g.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       g.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       g.TA_Codigo,
       g.MES_MOV,
       g.MES_PAG,
       CASE WHEN g.Abertos = 0 THEN 'A' ELSE ' ' END AS STATUS_REVISAO,
       g.TOTAL_DE_AJUSTES,
       COALESCE((SELECT SUM(ROUND(ap.APOS_Quantidade_POS * ap.APOS_Valor_Unitario * 100)) / 100 FROM CNC_ALUGUEL_POS ap
                  WHERE ap.Adm_Codigo_Admin = g.Adm_Codigo_Admin AND ap.Loj_Numero_Loja = g.Loj_Numero_Loja), 0)
           AS VALOR_ALUGUEL_MENSAL,
       CASE WHEN g.Abertos = 0 THEN g.Status ELSE '  ' END AS STATUS_ATUAL
  FROM (SELECT aj.Adm_Codigo_Admin,
               aj.Loj_Numero_Loja,
               m.TA_Codigo,
               strftime('%Y/%m', aj.Aj_Data_Ajuste) AS MES_MOV,
               strftime('%Y/%m', aj.Aj_Data_Pagamento) AS MES_PAG,
               SUM(ROUND(aj.Aj_Valor_Ajuste * 100)) / 100 AS TOTAL_DE_AJUSTES,
               SUM(CASE WHEN COALESCE(aj.Aj_Conc_Admin_Mov_Financ, '  ') = '  ' THEN 1 ELSE 0 END) AS Abertos,
               MAX(aj.Aj_Conc_Admin_Mov_Financ) AS Status
          FROM CNC_AJUSTES aj
          JOIN CNC_MOTIVO_AJUSTE m ON m.Adm_Codigo_Admin = aj.Adm_Codigo_Admin AND m.Mot_Codigo = aj.Mot_Codigo
         GROUP BY aj.Adm_Codigo_Admin, aj.Loj_Numero_Loja, m.TA_Codigo,
                  strftime('%Y/%m', aj.Aj_Data_Ajuste), strftime('%Y/%m', aj.Aj_Data_Pagamento)) g
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = g.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = g.Loj_Numero_Loja;
