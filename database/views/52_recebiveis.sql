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

-- The parcels of each administrator's summary (RV), with the group of the store's
-- receivables each one falls in: CNC_VENDA_RESUMO lists the sales of each summary, and a
-- summary's parcels are those of its sales paid on its payment day under its date, their
-- values read where they are kept. A parcel whose sale is gone shows without it (Conc_Id,
-- the sale's, Null), so that counting a summary's parcels reads no sale; it counts for
-- nothing in the shares, as it shows nowhere. The store's receivables read it one summary
-- at a time (summary_share), by the summary's number, administrator and store through the
-- index of its sales.
CREATE VIEW VW_RESUMO_PARCELAS AS
SELECT v.Loj_Numero_Loja,
       v.Adm_Codigo_Admin,
       v.CDet_Numero_RV,
       COALESCE(p.CParc_Data_RV, v.CDet_Data_RV) AS Data_RV,
       +p.CParc_Data_Contabil AS Data_Pag_RV,
       t.Conc_Id,
       t.CSint_Data_Contabil AS data_transacao,
       p.CParc_Data_Prev_Pag AS data_pagamento,
       CASE WHEN t.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END AS Numero_Parcela,
       CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END AS Numero_Parcelas,
       t.Prod_Codigo,
       p.CParc_Valor_Parcela AS valor_bruto,
       p.CParc_Valor_Liquido AS valor_liquido
  FROM CNC_VENDA_RESUMO v
  CROSS JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = v.Conc_Id
  LEFT JOIN CNC_CONCIL_TRANSACAO t ON t.Conc_Id = v.Conc_Id;

-- The store's receivables: the parcels of the sales grouped by product, administrator,
-- store, the day the store expects them (data_pagamento) and the sales' movement day
-- (data_transacao, the accounting date), each group beside the administrator's summary
-- the parcels were paid under (PRec_*, Null when none names them). The store's values
-- are the parcels' gross and net; the administrator's without a summary are the
-- administrator's share of the same parcels (money_share: exact to the cent, whole
-- amounts and half-cent ties included); with one, the summary's own. Every amount is
-- added up in cents, parcel by parcel, so that two equal amounts differ by exactly
-- nothing.
--
-- A summary often covers more than one group (sales of several days, products or due
-- days paid under one RO). Its values are then shared out among its groups, each group
-- taking its part of them to the cent: the gross value (valor_bruto_rv) in proportion to
-- the store's gross of each group, the net and credited values (valor_liquido_rv,
-- valor_credito) to the store's net. Only a store value in the direction of the
-- summary's value weighs (a return of -99,00 beside a sale of 100,00 under a summary of
-- 100,00 weighs nothing), so that no share leaves the range between zero and the
-- summary's value; where nothing weighs, each parcel counts alike. The parts are cut
-- at the running weight of the groups in a fixed order (movement day, due day,
-- instalment, product, a missing value before any other), each group taking the rounded
-- cut at its end less the rounded cut before it (summary_share), so that the groups of a
-- summary add up to the summary's values exactly: a list of the view, and every total over
-- it, counts each summary once, and a group's difference from the administrator's values
-- is its share of the summary's. A group that holds all of a summary's parcels takes its
-- values as they are: its summary's parcels are only counted, as most summaries pay one
-- group.
--
-- A query over the view reads each summary's parcels (VW_RESUMO_PARCELAS) once, however
-- many of its groups it shows: summary_share keeps the sums of a summary's groups for the
-- rest of the statement. The parcels are grouped by store and movement day first, so that
-- a filter on the movement day reads that day's sales by their index instead of every
-- parcel. The view stays a plain join over the grouped parcels, so that a filter on the
-- store, the administrator or the movement day reaches the parcels and a query over the
-- view keeps its indexes on what it joins.
CREATE VIEW VW_LJ_PREVISAO_RECEBTO_GRID AS
SELECT g.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       g.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       g.data_transacao,
       g.data_pagamento,
       pr.PRec_Data_Pag,
       pr.PRec_Data_Pag_Real,
       g.Prod_Codigo,
       pd.Prod_Nome_Produto,
       pr.PRec_Numero_RO,
       pr.PRec_Data_RO,
       pr.PRec_Conc_Admin_Mov_Financ,
       pr.PRec_Concil_Bancaria,
       COALESCE(pr.PRec_Numero_Parcela, g.Numero_Parcela) AS PRec_Numero_Parcela,
       COALESCE(pr.PRec_Numero_Parcelas, g.Numero_Parcelas) AS PRec_Numero_Parcelas,
       CASE WHEN pr.PRec_Id IS NULL THEN NULL
            ELSE summary_share(pr.PRec_Valor_Credito, 'net', g.Loj_Numero_Loja, g.Adm_Codigo_Admin, g.CDet_Numero_RV, g.Data_RV,
                               g.Data_Pag_RV, g.data_transacao, g.data_pagamento, g.Numero_Parcela,
                               g.Numero_Parcelas, g.Prod_Codigo, g.parcelas) / 100.0
       END AS valor_credito,
       g.valor_bruto_loja,
       g.valor_liquido_loja,
       g.valor_bruto_adm,
       g.valor_liquido_adm,
       CASE WHEN pr.PRec_Id IS NULL THEN NULL
            ELSE summary_share(pr.PRec_Valor_Bruto, 'gross', g.Loj_Numero_Loja, g.Adm_Codigo_Admin, g.CDet_Numero_RV, g.Data_RV,
                               g.Data_Pag_RV, g.data_transacao, g.data_pagamento, g.Numero_Parcela,
                               g.Numero_Parcelas, g.Prod_Codigo, g.parcelas) / 100.0
       END AS valor_bruto_rv,
       CASE WHEN pr.PRec_Id IS NULL THEN NULL
            ELSE summary_share(pr.PRec_Valor_Liquido, 'net', g.Loj_Numero_Loja, g.Adm_Codigo_Admin, g.CDet_Numero_RV, g.Data_RV,
                               g.Data_Pag_RV, g.data_transacao, g.data_pagamento, g.Numero_Parcela,
                               g.Numero_Parcelas, g.Prod_Codigo, g.parcelas) / 100.0
       END AS valor_liquido_rv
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
               SUM(ROUND(p.CParc_Valor_Parcela * 100)) / 100 AS valor_bruto_loja,
               SUM(ROUND(p.CParc_Valor_Liquido * 100)) / 100 AS valor_liquido_loja,
               SUM(CASE WHEN t.CSint_Valor_Admin > 0
                        THEN ROUND(money_share(t.CSint_Valor_Admin, p.CParc_Valor_Parcela, t.CSint_Valor_Loja) * 100) END) / 100 AS valor_bruto_adm,
               SUM(CASE WHEN t.CSint_Valor_Admin > 0
                        THEN ROUND(money_share(t.CSint_Valor_Admin, p.CParc_Valor_Liquido, t.CSint_Valor_Loja) * 100) END) / 100 AS valor_liquido_adm,
               COUNT(*) AS parcelas
          FROM CNC_CONCIL_TRANSACAO t
          JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
          LEFT JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
         GROUP BY t.Loj_Numero_Loja, t.CSint_Data_Contabil, t.Prod_Codigo, t.Adm_Codigo_Admin, p.CParc_Data_Prev_Pag,
                  d.CDet_Numero_RV, COALESCE(p.CParc_Data_RV, d.CDet_Data_RV), p.CParc_Data_Contabil,
                  CASE WHEN t.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END,
                  CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END) g
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = g.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = g.Loj_Numero_Loja
  LEFT JOIN CNC_PRODUTO pd ON pd.Prod_Codigo = g.Prod_Codigo
  LEFT JOIN CNC_PREVISAO_RECEBIMENTO pr ON pr.Adm_Codigo_Admin = g.Adm_Codigo_Admin
                                       AND pr.PRec_Numero_RO = g.CDet_Numero_RV
                                       AND pr.PRec_Data_RO = g.Data_RV
                                       AND pr.PRec_Data_Pag = g.Data_Pag_RV
                                       AND pr.Loj_Numero_Loja = g.Loj_Numero_Loja;
