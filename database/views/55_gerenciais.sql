-- The management views and the views the reports read.

-- The sales and adjustments to receive, summed per store, administrator, product,
-- movement day and payment day: RES_TIPO 0 the sales' parcels (gross, net and fee; for
-- a service product the net is the fee), 1 the adjustments (their value as gross and
-- net, no fee). Every amount is added up in cents, so that the totals are exact to the
-- cent and amounts that cancel out add up to exactly nothing.
CREATE VIEW VW_RESUMO_EXP AS
SELECT t.Loj_Numero_Loja,
       t.Adm_Codigo_Admin,
       t.Prod_Codigo,
       0 AS Res_Tipo,
       t.CSint_Data_Contabil AS Res_Data_Mov,
       p.CParc_Data_Prev_Pag AS Res_Data_Pag,
       SUM(ROUND(p.CParc_Valor_Parcela * 100)) / 100 AS Res_Valor_Bruto,
       SUM(ROUND(CASE WHEN pr.Prod_Tipo_Receita = 'T' THEN p.CParc_Valor_Parcela - COALESCE(p.CParc_Valor_Liquido, p.CParc_Valor_Parcela)
                      ELSE COALESCE(p.CParc_Valor_Liquido, p.CParc_Valor_Parcela) END * 100)) / 100 AS Res_Valor_Liquido,
       SUM(ROUND((p.CParc_Valor_Parcela - COALESCE(p.CParc_Valor_Liquido, p.CParc_Valor_Parcela)) * 100)) / 100 AS Res_Tarifa
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
  LEFT JOIN CNC_PRODUTO pr ON pr.Prod_Codigo = t.Prod_Codigo
 GROUP BY t.Loj_Numero_Loja, t.Adm_Codigo_Admin, t.Prod_Codigo, t.CSint_Data_Contabil, p.CParc_Data_Prev_Pag
UNION ALL
SELECT aj.Loj_Numero_Loja,
       aj.Adm_Codigo_Admin,
       aj.Prod_Codigo,
       1,
       date(aj.Aj_Data_Ajuste) || ' 00:00:00',
       aj.Aj_Data_Pagamento,
       SUM(ROUND(aj.Aj_Valor_Ajuste * 100)) / 100,
       SUM(ROUND(aj.Aj_Valor_Ajuste * 100)) / 100,
       0
  FROM CNC_AJUSTES aj
 GROUP BY aj.Loj_Numero_Loja, aj.Adm_Codigo_Admin, aj.Prod_Codigo, date(aj.Aj_Data_Ajuste), aj.Aj_Data_Pagamento;

-- The administrators' settlements for the auxiliary ledger: one row per forecast, dated
-- by the day the administrator forecast for its settlement (whenever the money came).
CREATE VIEW VW_REL_DIARIO_AUX_LIQ_ADM AS
SELECT p.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       p.Loj_Numero_Loja AS Loj_Numero_loja,
       l.Loj_Nome_Loja,
       p.PRec_Numero_RO,
       p.PRec_Data_RO,
       p.PRec_Numero_Parcela,
       p.PRec_Numero_Parcelas,
       p.PRec_Data_Pag AS DataPrevPrimLiq,
       p.PRec_Valor_Bruto,
       p.PRec_Valor_Comissao,
       p.PRec_Valor_Liquido,
       p.PRec_Valor_Credito,
       p.PRec_Conc_Admin_Mov_Financ,
       p.PRec_Concil_Bancaria
  FROM CNC_PREVISAO_RECEBIMENTO p
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = p.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja;

-- The sales the terminals (TEF) reported, for the auxiliary ledger of TEF receipts.
CREATE VIEW VW_REL_DIARIO_AUX_RECB_TEF AS
SELECT v.Adm_Codigo_Admin,
       v.Adm_Nome_Administradora,
       v.Loj_Numero_Loja AS Loj_Numero_loja,
       v.Loj_Nome_Loja,
       v.Conc_Data_Transacao,
       v.Conc_NSU_Admin,
       v.CSint_NSU_Tef,
       v.Prod_Codigo,
       v.CSint_Valor_Tef,
       v.Valor_Valido,
       v.CSint_Numero_Parcelas,
       v.CSint_Conc_Loja_Tef
  FROM VW_CONCIL_TRANSACAO v
 WHERE v.CSint_AProc_Origem_Tef IS NOT NULL;

-- The parcels to account for: sale day, the day the store expects the parcel and its
-- financial status (two blanks: open).
CREATE VIEW VW_REL_PREVISAO_CONTABIL AS
SELECT t.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       t.Loj_Numero_Loja AS Loj_Numero_loja,
       l.Loj_Nome_Loja,
       t.Prod_Codigo,
       t.Conc_Data_Transacao AS Data_Trans,
       p.CParc_Data_Prev_Pag AS Data_Pag,
       COALESCE(p.CParc_Conc_Admin_Mov_Financ, '  ') AS Mov_Financ,
       p.CParc_Numero_Parcela,
       t.CSint_Numero_Parcelas,
       p.CParc_Valor_Parcela,
       p.CParc_Valor_Liquido
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja;
