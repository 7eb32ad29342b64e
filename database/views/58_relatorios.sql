-- The rows the reports of the reports form read. Their filters arrive as parameters in
-- which "-1" means all; the views give them columns they compare at once: the statuses
-- without blanks ('' for open, Null included), the plan type as its number, the names and
-- the descriptions the reports print.

-- One row per transaction, with its movements' statuses and their descriptions.
CREATE VIEW VW_REL_TRANSACOES AS
SELECT t.Conc_Id,
       t.Conc_NSU_Admin,
       t.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       t.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       t.Prod_Codigo,
       COALESCE(pr.Prod_Nome_Produto, '(sem produto)') AS Prod_Nome_Produto,
       t.Conc_Data_Transacao,
       t.CSint_Data_Contabil,
       t.CSint_Data_Prev_Pag,
       t.CSint_Tipo_Plano,
       CAST(COALESCE(t.CSint_Tipo_Plano, '0') AS INTEGER) AS Tipo_Plano_Num,
       t.CSint_Numero_Parcelas,
       CASE WHEN t.CSint_Valor_Admin > 0 THEN t.CSint_Valor_Admin
            WHEN t.CSint_Valor_Tef > 0 THEN t.CSint_Valor_Tef
            ELSE t.CSint_Valor_Loja END AS Valor_Valido,
       COALESCE(t.CSint_Valor_Loja, 0) AS Valor_Loja,
       COALESCE(t.CSint_Valor_Admin, 0) AS Valor_Admin,
       TRIM(COALESCE(t.CSint_Conc_Admin_Mov_Vendas, '')) AS Status_MV,
       TRIM(COALESCE(t.CSint_Conc_Admin_Mov_Financ, '')) AS Status_MF,
       TRIM(COALESCE(t.CSint_Conc_Admin_Mov_Banco, '')) AS Status_MB,
       COALESCE(mv.SC_Descricao, 'Pendente') AS Desc_MV,
       COALESCE(mf.SC_Descricao, 'Pendente') AS Desc_MF,
       COALESCE(mb.SC_Descricao, 'Pendente') AS Desc_MB,
       COALESCE(t.CSint_Flag_Exportado, 0) AS Flag_Exportado,
       CASE WHEN t.CSint_Flag_Exportado IS NULL THEN 0 ELSE 1 END AS Exportado,
       t.CSint_Status_DV_Valor,
       t.CSint_Status_DV_Pag
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja
  LEFT JOIN CNC_PRODUTO pr ON pr.Prod_Codigo = t.Prod_Codigo
  LEFT JOIN CNC_STATUS_CONCILIACAO mv ON mv.SC_Codigo = t.CSint_Conc_Admin_Mov_Vendas AND TRIM(mv.SC_Codigo) <> ''
  LEFT JOIN CNC_STATUS_CONCILIACAO mf ON mf.SC_Codigo = t.CSint_Conc_Admin_Mov_Financ AND TRIM(mf.SC_Codigo) <> ''
  LEFT JOIN CNC_STATUS_CONCILIACAO mb ON mb.SC_Codigo = t.CSint_Conc_Admin_Mov_Banco AND TRIM(mb.SC_Codigo) <> '';

-- The anticipations performed, with the names the report prints.
CREATE VIEW VW_REL_ANTECIPACOES AS
SELECT an.Ant_Id,
       an.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       an.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       an.Prod_Codigo,
       COALESCE(pr.Prod_Nome_Produto, '(sem produto)') AS Prod_Nome_Produto,
       an.Ant_Numero_RV,
       an.Ant_Codigo_Identificador,
       an.Ant_Data_Vencimento,
       an.Ant_Data_Pagamento,
       an.Ant_Valor_Bruto,
       an.Ant_Desconto_Taxa_Adm,
       an.Ant_Desconto_Antecipacao,
       an.Ant_Valor_Liquido
  FROM CNC_ANTECIPACAO an
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = an.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = an.Loj_Numero_Loja
  LEFT JOIN CNC_PRODUTO pr ON pr.Prod_Codigo = an.Prod_Codigo;

-- The debits (negative) and credits the administrators sent, with their reasons.
CREATE VIEW VW_REL_DEBITOS_CREDITOS AS
SELECT aj.Aj_Id,
       aj.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       aj.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       aj.Prod_Codigo,
       COALESCE(pr.Prod_Nome_Produto, '(sem produto)') AS Prod_Nome_Produto,
       aj.Aj_Numero_RV,
       aj.Aj_Data_Ajuste,
       aj.Aj_Data_Pagamento,
       COALESCE(m.Mot_Descricao, aj.Mot_Codigo) AS Motivo,
       aj.Aj_Valor_Ajuste,
       CASE WHEN aj.Aj_Valor_Ajuste < 0 THEN -aj.Aj_Valor_Ajuste ELSE 0 END AS Valor_Debito,
       CASE WHEN aj.Aj_Valor_Ajuste > 0 THEN aj.Aj_Valor_Ajuste ELSE 0 END AS Valor_Credito
  FROM CNC_AJUSTES aj
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = aj.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = aj.Loj_Numero_Loja
  LEFT JOIN CNC_PRODUTO pr ON pr.Prod_Codigo = aj.Prod_Codigo
  LEFT JOIN CNC_MOTIVO_AJUSTE m ON m.Adm_Codigo_Admin = aj.Adm_Codigo_Admin AND m.Mot_Codigo = aj.Mot_Codigo;

-- The manual reconciliations by justification: one row per item a reconciliation by hand
-- linked, of every kind (a sale, one of its parcels, an adjustment, a receipt of each bank
-- of the link's administrator, store and day), with that item's store, administrator,
-- movement and payment days and value. Ajuste tells the adjustments apart, which the
-- report counts only when asked. The reconciliation's day is its own, else the moment it
-- was recorded.
CREATE VIEW VW_REL_CONCIL_JUSTIFICATIVA AS
SELECT c.just_codigo, j.just_desc, c.CMan_Id_Conciliacao, c.TCon_Tipo_Conciliacao,
       COALESCE(c.CMan_Data_Conciliacao, c.Data_Hora_Incl) AS CMan_Data_Conciliacao, c.Usuario_Incl,
       i.Origem, i.Ajuste, i.Loj_Numero_Loja, l.Loj_Nome_Loja, i.Adm_Codigo_Admin, a.Adm_Nome_Administradora,
       i.Data_Movimento, i.Data_Pagamento, i.Valor
  FROM (SELECT lt.CMan_Id_Conciliacao, 'Venda' AS Origem, 0 AS Ajuste, t.Loj_Numero_Loja, t.Adm_Codigo_Admin,
               t.Conc_Data_Transacao AS Data_Movimento, t.CSint_Data_Prev_Pag AS Data_Pagamento, t.Valor_Valido AS Valor
          FROM CNC_CONCIL_MANUAL_TRANS lt
          JOIN VW_REL_TRANSACOES t ON t.Conc_Id = lt.Conc_Id
        UNION ALL
        SELECT lp.CMan_Id_Conciliacao, 'Parcela ' || lp.CParc_Numero_Parcela || COALESCE('/' || t.CSint_Numero_Parcelas, ''),
               0, t.Loj_Numero_Loja, t.Adm_Codigo_Admin, t.Conc_Data_Transacao, p.CParc_Data_Prev_Pag, p.CParc_Valor_Parcela
          FROM CNC_CONCIL_MANUAL_PARC lp
          JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = lp.Conc_Id AND p.CParc_Numero_Parcela = lp.CParc_Numero_Parcela
          JOIN CNC_CONCIL_TRANSACAO t ON t.Conc_Id = lp.Conc_Id
        UNION ALL
        SELECT la.CMan_Id_Conciliacao, 'Ajuste', 1, aj.Loj_Numero_Loja, aj.Adm_Codigo_Admin,
               aj.Aj_Data_Ajuste, aj.Aj_Data_Pagamento, aj.Aj_Valor_Ajuste
          FROM CNC_CONCIL_MANUAL_AJUSTE la
          JOIN CNC_AJUSTES aj ON aj.Aj_Id = la.Aj_Id
        UNION ALL
        SELECT lr.CMan_Id_Conciliacao, 'Recebimento', 0, r.Loj_Numero_Loja, r.Adm_Codigo_Admin,
               r.Rec_Data_Pag, r.Rec_Data_Pag, r.Rec_Valor_Credito
          FROM CNC_CONCIL_MANUAL_REC lr
          JOIN CNC_RECEBIMENTO r ON r.Adm_Codigo_Admin = lr.Adm_Codigo_Admin
                                AND r.Loj_Numero_Loja = lr.Loj_Numero_Loja
                                AND r.Rec_Data_Pag = lr.Rec_Data_Pag) i
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = i.CMan_Id_Conciliacao
  JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = c.just_codigo
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = i.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = i.Loj_Numero_Loja;

-- The open instalments of the sales: one row per parcel whose financial movement is still
-- open, due on its own day for its own value (a settled parcel of the same sale is not
-- there). Parcela is "number/of".
CREATE VIEW VW_REL_PARCELAS_ABERTAS AS
SELECT t.Conc_Id,
       t.Conc_NSU_Admin,
       t.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       t.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       t.Prod_Codigo,
       COALESCE(pr.Prod_Nome_Produto, '(sem produto)') AS Prod_Nome_Produto,
       t.Conc_Data_Transacao,
       p.CParc_Numero_Parcela || COALESCE('/' || t.CSint_Numero_Parcelas, '') AS Parcela,
       p.CParc_Data_Prev_Pag AS Vencimento,
       p.CParc_Valor_Parcela AS Valor
  FROM CNC_CONCIL_PARCELA p
  JOIN CNC_CONCIL_TRANSACAO t ON t.Conc_Id = p.Conc_Id
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja
  LEFT JOIN CNC_PRODUTO pr ON pr.Prod_Codigo = t.Prod_Codigo
 WHERE TRIM(COALESCE(p.CParc_Conc_Admin_Mov_Financ, '')) = '';
