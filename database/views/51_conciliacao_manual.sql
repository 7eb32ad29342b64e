-- The manual-reconciliation inquiry's views: one row per manual reconciliation of an item
-- (a header and one of its links), by kind of item; data_movimento is the item's movement
-- date (the sale, the adjustment date, the receipt's payment date), the inquiry's period
-- and order. The statistics' view counts the same rows of every kind.

CREATE VIEW VW_CONS_CONCIL_MANUAL_TRANS AS
SELECT c.CMan_Id_Conciliacao AS cman_id_conciliacao,
       v.Adm_Nome_Administradora AS adm_nome_administradora,
       v.Loj_Nome_Loja AS loj_nome_loja,
       c.Data_Hora_Incl AS data_hora_incl,
       v.NSU_Admin AS nsu_admin,
       v.Conc_Data_Transacao AS conc_data_transacao,
       CASE WHEN v.CSint_Tipo_Plano = '03' THEN v.CSint_Numero_Parcelas END AS numero_parcelas,
       v.Valor_Valido AS valor_valido,
       c.TCon_Tipo_Conciliacao AS tcon_tipo_conciliacao,
       c.CMan_Status_Conciliacao AS cman_status_conciliacao,
       c.CMan_Status_DV AS cman_status_dv,
       c.Usuario_Incl AS usuario_incl,
       j.just_desc,
       v.Adm_Codigo_Admin AS adm_codigo_admin,
       v.CSint_Numero_Parcelas AS csint_numero_parcelas,
       v.Conc_NSU_Admin AS conc_nsu_admin,
       v.Loj_Numero_Loja AS loj_numero_loja,
       c.just_codigo,
       v.Conc_Data_Transacao AS data_movimento,
       v.Prod_Codigo AS prod_codigo,
       c.CMan_Descricao AS cman_descricao
  FROM CNC_CONCIL_MANUAL_TRANS lt
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = lt.CMan_Id_Conciliacao
  JOIN VW_CONCIL_TRANSACAO v ON v.Conc_Id = lt.Conc_Id
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = c.just_codigo;

-- Parcels: numero_parcelas is the "p/n" text; csint_numero_parcelas the transaction's
-- number of parcels.
CREATE VIEW VW_CONS_CONCIL_MANUAL_PARC AS
SELECT c.CMan_Id_Conciliacao AS cman_id_conciliacao,
       v.Adm_Nome_Administradora AS adm_nome_administradora,
       v.Loj_Nome_Loja AS loj_nome_loja,
       c.Data_Hora_Incl AS data_hora_incl,
       v.NSU_Admin AS nsu_admin,
       v.Conc_Data_Transacao AS conc_data_transacao,
       lp.CParc_Numero_Parcela || '/' || v.CSint_Numero_Parcelas AS numero_parcelas,
       p.CParc_Valor_Parcela AS valor_valido,
       c.TCon_Tipo_Conciliacao AS tcon_tipo_conciliacao,
       c.CMan_Status_Conciliacao AS cman_status_conciliacao,
       c.CMan_Status_DV AS cman_status_dv,
       c.Usuario_Incl AS usuario_incl,
       j.just_desc,
       v.Adm_Codigo_Admin AS adm_codigo_admin,
       v.CSint_Numero_Parcelas AS csint_numero_parcelas,
       v.Conc_NSU_Admin AS conc_nsu_admin,
       v.Loj_Numero_Loja AS loj_numero_loja,
       lp.CParc_Numero_Parcela AS cparc_numero_parcela,
       c.just_codigo,
       v.Conc_Data_Transacao AS data_movimento,
       v.Prod_Codigo AS prod_codigo,
       c.CMan_Descricao AS cman_descricao
  FROM CNC_CONCIL_MANUAL_PARC lp
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = lp.CMan_Id_Conciliacao
  JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = lp.Conc_Id AND p.CParc_Numero_Parcela = lp.CParc_Numero_Parcela
  JOIN VW_CONCIL_TRANSACAO v ON v.Conc_Id = lp.Conc_Id
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = c.just_codigo;

CREATE VIEW VW_CONS_CONCIL_MANUAL_AJ AS
SELECT c.CMan_Id_Conciliacao AS cman_id_conciliacao,
       a.Adm_Nome_Administradora AS adm_nome_administradora,
       l.Loj_Nome_Loja AS loj_nome_loja,
       c.Data_Hora_Incl AS data_hora_incl,
       aj.Aj_Numero_RV AS aj_numero_rv,
       aj.Aj_Data_Ajuste AS aj_data_ajuste,
       aj.PRec_Data_Pag AS prec_data_pag,
       aj.Aj_Identificador AS aj_identificador,
       aj.Aj_Valor_Ajuste AS aj_valor_ajuste,
       c.TCon_Tipo_Conciliacao AS tcon_tipo_conciliacao,
       c.CMan_Status_Conciliacao AS cman_status_conciliacao,
       c.CMan_Status_DV AS cman_status_dv,
       c.Usuario_Incl AS usuario_incl,
       j.just_desc,
       aj.Adm_Codigo_Admin AS adm_codigo_admin,
       aj.Loj_Numero_Loja AS loj_numero_loja,
       c.just_codigo,
       aj.Aj_Data_Ajuste AS data_movimento,
       aj.Prod_Codigo AS prod_codigo,
       c.CMan_Descricao AS cman_descricao
  FROM CNC_CONCIL_MANUAL_AJUSTE la
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = la.CMan_Id_Conciliacao
  JOIN CNC_AJUSTES aj ON aj.Aj_Id = la.Aj_Id
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = aj.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = aj.Loj_Numero_Loja
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = c.just_codigo;

-- Receipts: the link names administrator, store and day; every receipt of them (one per
-- bank) gives its row.
CREATE VIEW VW_CONS_CONCIL_MANUAL_REC AS
SELECT c.CMan_Id_Conciliacao AS cman_id_conciliacao,
       a.Adm_Nome_Administradora AS adm_nome_administradora,
       l.Loj_Nome_Loja AS loj_nome_loja,
       c.Data_Hora_Incl AS data_hora_incl,
       r.Rec_Data_Pag AS rec_data_pag,
       r.Rec_Valor_Credito AS rec_valor_credito,
       c.TCon_Tipo_Conciliacao AS tcon_tipo_conciliacao,
       c.CMan_Status_Conciliacao AS cman_status_conciliacao,
       c.CMan_Status_DV AS cman_status_dv,
       c.Usuario_Incl AS usuario_incl,
       j.just_desc,
       r.Adm_Codigo_Admin AS adm_codigo_admin,
       r.Loj_Numero_Loja AS loj_numero_loja,
       r.Rec_Banco AS rec_banco,
       c.just_codigo,
       r.Rec_Data_Pag AS data_movimento,
       c.CMan_Descricao AS cman_descricao
  FROM CNC_CONCIL_MANUAL_REC lr
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = lr.CMan_Id_Conciliacao
  JOIN CNC_RECEBIMENTO r ON r.Adm_Codigo_Admin = lr.Adm_Codigo_Admin
                        AND r.Loj_Numero_Loja = lr.Loj_Numero_Loja
                        AND r.Rec_Data_Pag = lr.Rec_Data_Pag
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = r.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = r.Loj_Numero_Loja
  LEFT JOIN CNC_JUSTIFICATIVA j ON j.just_codigo = c.just_codigo;

-- The justification statistics: one row per item reconciled by hand, of every kind.
-- Conc_Data_Transacao is the item's movement date. CMan_Status_Conciliacao (the search)
-- and Status_Conciliacao (the print) are both the status the reconciliation gave.
CREATE VIEW VW_CONCIL_AGRUPADA AS
SELECT adm_codigo_admin AS Adm_Codigo_Admin,
       loj_numero_loja AS Loj_Numero_Loja,
       usuario_incl AS Usuario_Incl,
       just_codigo,
       just_desc,
       data_movimento AS Conc_Data_Transacao,
       cman_status_conciliacao AS CMan_Status_Conciliacao,
       cman_status_conciliacao AS Status_Conciliacao,
       tcon_tipo_conciliacao AS TCon_Tipo_Conciliacao,
       valor_valido AS ValorValido
  FROM VW_CONS_CONCIL_MANUAL_TRANS
UNION ALL
SELECT adm_codigo_admin, loj_numero_loja, usuario_incl, just_codigo, just_desc, data_movimento,
       cman_status_conciliacao, cman_status_conciliacao, tcon_tipo_conciliacao, valor_valido
  FROM VW_CONS_CONCIL_MANUAL_PARC
UNION ALL
SELECT adm_codigo_admin, loj_numero_loja, usuario_incl, just_codigo, just_desc, data_movimento,
       cman_status_conciliacao, cman_status_conciliacao, tcon_tipo_conciliacao, aj_valor_ajuste
  FROM VW_CONS_CONCIL_MANUAL_AJ
UNION ALL
SELECT adm_codigo_admin, loj_numero_loja, usuario_incl, just_codigo, just_desc, data_movimento,
       cman_status_conciliacao, cman_status_conciliacao, tcon_tipo_conciliacao, rec_valor_credito
  FROM VW_CONS_CONCIL_MANUAL_REC;
