-- The receivables views: receipts, the administrators' forecasts, and the store's own
-- receivables beside the administrators' summaries.

-- One row per receipt, with the adjusted and credited values of the forecasts it settles
-- (same administrator, store and bank, paid that day: on PRec_Data_Pag_Real, or on
-- PRec_Data_Pag when no other day is given).
CREATE VIEW VW_Recebimento_GRID AS
SELECT r.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       r.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       r.Rec_Data_Pag,
       r.Rec_Banco,
       r.Rec_Agencia,
       r.Rec_Conta_Corrente,
       r.Rec_Concil_Bancaria,
       (SELECT COALESCE(SUM(p.PRec_Valor_Ajustado), 0) FROM CNC_PREVISAO_RECEBIMENTO p
         WHERE p.Loj_Numero_Loja = r.Loj_Numero_Loja AND p.PRec_Data_Pag = r.Rec_Data_Pag
           AND p.Adm_Codigo_Admin = r.Adm_Codigo_Admin AND p.PRec_Banco = r.Rec_Banco
           AND p.PRec_Data_Pag_Real IS NULL)
     + (SELECT COALESCE(SUM(p.PRec_Valor_Ajustado), 0) FROM CNC_PREVISAO_RECEBIMENTO p
         WHERE p.PRec_Data_Pag_Real = r.Rec_Data_Pag AND p.Loj_Numero_Loja = r.Loj_Numero_Loja
           AND p.Adm_Codigo_Admin = r.Adm_Codigo_Admin AND p.PRec_Banco = r.Rec_Banco) AS Ajustado,
       (SELECT COALESCE(SUM(p.PRec_Valor_Credito), 0) FROM CNC_PREVISAO_RECEBIMENTO p
         WHERE p.Loj_Numero_Loja = r.Loj_Numero_Loja AND p.PRec_Data_Pag = r.Rec_Data_Pag
           AND p.Adm_Codigo_Admin = r.Adm_Codigo_Admin AND p.PRec_Banco = r.Rec_Banco
           AND p.PRec_Data_Pag_Real IS NULL)
     + (SELECT COALESCE(SUM(p.PRec_Valor_Credito), 0) FROM CNC_PREVISAO_RECEBIMENTO p
         WHERE p.PRec_Data_Pag_Real = r.Rec_Data_Pag AND p.Loj_Numero_Loja = r.Loj_Numero_Loja
           AND p.Adm_Codigo_Admin = r.Adm_Codigo_Admin AND p.PRec_Banco = r.Rec_Banco) AS Credito,
       r.Rec_Valor_Credito,
       r.Rec_Info_Recebimento,
       r.Rec_AProc_Origem_Banco
  FROM CNC_RECEBIMENTO r
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = r.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = r.Loj_Numero_Loja;

-- One row per forecast (summary and instalment); Parcela_de_a is the "p/n" text ("0/0"
-- for a single payment). The inquiry adds MF and Numero_Parcela itself.
CREATE VIEW VW_Previsao_Recebimento_GRID AS
SELECT p.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       p.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       p.PRec_Numero_RO,
       p.PRec_Data_RO,
       p.PRec_Data_Pag_Real,
       p.PRec_Data_Pag,
       p.PRec_Data_Envio_Banco,
       p.PRec_Banco,
       p.PRec_Agencia,
       p.PRec_Conta_Corrente,
       p.PRec_Conc_Admin_Mov_Financ,
       p.PRec_Concil_Bancaria,
       p.PRec_Valor_Bruto,
       p.PRec_Valor_Liquido,
       p.PRec_Valor_Ajustado,
       p.PRec_Valor_Credito,
       p.PRec_Valor_Encargos,
       p.PRec_Valor_Comissao,
       p.PRec_Valor_Rejeitado,
       p.PRec_Valor_Previsto,
       p.PRec_Valor_Depositado,
       p.PRec_Qtd_CV_Aceito,
       p.PRec_Qtd_CV_Rejeitado,
       p.PRec_Numero_Parcela,
       p.PRec_Numero_Parcelas,
       p.PRec_Numero_Parcela || '/' || p.PRec_Numero_Parcelas AS Parcela_de_a,
       p.Prod_Codigo
  FROM CNC_PREVISAO_RECEBIMENTO p
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = p.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja;

-- The store's receivables: the parcels of the sales grouped by product, administrator,
-- store, the day the store expects them (data_pagamento) and the sales' movement day
-- (data_transacao, the accounting date), each group beside the administrator's summary
-- the parcels were paid under (PRec_*, Null when none names them). The store's values
-- are the parcels' gross and net; the administrator's without a summary are the
-- administrator's share of the same parcels; with one, the summary's own.
--
-- A summary often covers more than one group (sales of several days, products or due
-- days paid under one RO). Its values are then shared out among its groups, each group
-- taking its part of them to the cent: the gross value (valor_bruto_rv) in proportion to
-- the store's gross of each group, the net and credited values (valor_liquido_rv,
-- valor_credito) to the store's net, in equal parts where the store's values of the
-- summary's groups add up to zero. The parts are cut at the running sum of the groups in
-- a fixed order (movement day, due day, instalment, product), each group taking the
-- rounded cut at its end less the rounded cut before it, so that the groups of a summary
-- add up to the summary's values exactly: a list of the view, and every total over it,
-- counts each summary once, and a group's difference from the administrator's values is
-- its share of the summary's. One pass of window functions over the groups does it; a
-- filter on the store or the administrator still reaches the grouping of the parcels.
CREATE VIEW VW_LJ_PREVISAO_RECEBTO_GRID AS
SELECT g.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       g.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       g.data_transacao,
       g.data_pagamento,
       g.PRec_Data_Pag,
       g.PRec_Data_Pag_Real,
       g.Prod_Codigo,
       pd.Prod_Nome_Produto,
       g.PRec_Numero_RO,
       g.PRec_Data_RO,
       g.PRec_Conc_Admin_Mov_Financ,
       g.PRec_Concil_Bancaria,
       COALESCE(g.PRec_Numero_Parcela, g.Numero_Parcela) AS PRec_Numero_Parcela,
       COALESCE(g.PRec_Numero_Parcelas, g.Numero_Parcelas) AS PRec_Numero_Parcelas,
       CASE WHEN g.liquido_total <> 0
            THEN ROUND(g.credito_c * g.liquido_ate / g.liquido_total)
                 - ROUND(g.credito_c * (g.liquido_ate - g.liquido_c) / g.liquido_total)
            ELSE ROUND(g.credito_c * g.posicao / g.grupos) - ROUND(g.credito_c * (g.posicao - 1) / g.grupos)
       END / 100 AS valor_credito,
       g.valor_bruto_loja,
       g.valor_liquido_loja,
       g.valor_bruto_adm,
       g.valor_liquido_adm,
       CASE WHEN g.bruto_total <> 0
            THEN ROUND(g.bruto_rv_c * g.bruto_ate / g.bruto_total)
                 - ROUND(g.bruto_rv_c * (g.bruto_ate - g.bruto_c) / g.bruto_total)
            ELSE ROUND(g.bruto_rv_c * g.posicao / g.grupos) - ROUND(g.bruto_rv_c * (g.posicao - 1) / g.grupos)
       END / 100 AS valor_bruto_rv,
       CASE WHEN g.liquido_total <> 0
            THEN ROUND(g.liquido_rv_c * g.liquido_ate / g.liquido_total)
                 - ROUND(g.liquido_rv_c * (g.liquido_ate - g.liquido_c) / g.liquido_total)
            ELSE ROUND(g.liquido_rv_c * g.posicao / g.grupos) - ROUND(g.liquido_rv_c * (g.posicao - 1) / g.grupos)
       END / 100 AS valor_liquido_rv
  FROM (SELECT s.*,
               pr.PRec_Data_Pag,
               pr.PRec_Data_Pag_Real,
               pr.PRec_Numero_RO,
               pr.PRec_Data_RO,
               pr.PRec_Conc_Admin_Mov_Financ,
               pr.PRec_Concil_Bancaria,
               pr.PRec_Numero_Parcela,
               pr.PRec_Numero_Parcelas,
               ROUND(pr.PRec_Valor_Bruto * 100) AS bruto_rv_c,
               ROUND(pr.PRec_Valor_Liquido * 100) AS liquido_rv_c,
               ROUND(pr.PRec_Valor_Credito * 100) AS credito_c,
               SUM(s.bruto_c) OVER ate AS bruto_ate,
               SUM(s.bruto_c) OVER tudo AS bruto_total,
               SUM(s.liquido_c) OVER ate AS liquido_ate,
               SUM(s.liquido_c) OVER tudo AS liquido_total,
               ROW_NUMBER() OVER ate AS posicao,
               COUNT(*) OVER tudo AS grupos
          FROM (SELECT t.Prod_Codigo,
                       t.Adm_Codigo_Admin,
                       t.Loj_Numero_Loja,
                       p.CParc_Data_Prev_Pag AS data_pagamento,
                       t.CSint_Data_Contabil AS data_transacao,
                       d.CDet_Numero_RV,
                       COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) AS Data_RV,
                       p.CParc_Data_Contabil AS Data_Pag_RV,
                       CASE WHEN t.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END AS Numero_Parcela,
                       CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END AS Numero_Parcelas,
                       SUM(p.CParc_Valor_Parcela) AS valor_bruto_loja,
                       SUM(p.CParc_Valor_Liquido) AS valor_liquido_loja,
                       SUM(CASE WHEN t.CSint_Valor_Admin > 0
                                THEN t.CSint_Valor_Admin * p.CParc_Valor_Parcela / t.CSint_Valor_Loja END) AS valor_bruto_adm,
                       SUM(CASE WHEN t.CSint_Valor_Admin > 0
                                THEN t.CSint_Valor_Admin * p.CParc_Valor_Liquido / t.CSint_Valor_Loja END) AS valor_liquido_adm,
                       COALESCE(ROUND(SUM(p.CParc_Valor_Parcela) * 100), 0) AS bruto_c,
                       COALESCE(ROUND(SUM(p.CParc_Valor_Liquido) * 100), 0) AS liquido_c
                  FROM CNC_CONCIL_TRANSACAO t
                  JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
                  LEFT JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
                 GROUP BY t.Prod_Codigo, t.Adm_Codigo_Admin, t.Loj_Numero_Loja, p.CParc_Data_Prev_Pag, t.CSint_Data_Contabil,
                          d.CDet_Numero_RV, COALESCE(p.CParc_Data_RV, d.CDet_Data_RV), p.CParc_Data_Contabil,
                          CASE WHEN t.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END,
                          CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END) s
          LEFT JOIN CNC_PREVISAO_RECEBIMENTO pr ON pr.Adm_Codigo_Admin = s.Adm_Codigo_Admin
                                               AND pr.PRec_Numero_RO = s.CDet_Numero_RV
                                               AND pr.PRec_Data_RO = s.Data_RV
                                               AND pr.PRec_Data_Pag = s.Data_Pag_RV
                                               AND pr.Loj_Numero_Loja = s.Loj_Numero_Loja
        WINDOW resumo AS (PARTITION BY s.Loj_Numero_Loja, pr.PRec_Id, s.Adm_Codigo_Admin
                          ORDER BY s.data_transacao, s.data_pagamento, s.Numero_Parcela, s.Numero_Parcelas, s.Prod_Codigo),
               ate AS (resumo ROWS UNBOUNDED PRECEDING),
               tudo AS (resumo ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)) g
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = g.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = g.Loj_Numero_Loja
  LEFT JOIN CNC_PRODUTO pd ON pd.Prod_Codigo = g.Prod_Codigo;
