-- The reconciliation inquiry's views of the transactions: one row per transaction, per
-- parcel or per payment modality, the report's view, the lots, and the transactions of a
-- forecast. The three list views give the transaction list's row shape (the list shows,
-- selects, exports and reconciles the same columns whichever view filled it); they leave
-- out Numero_Parcelas and CParc_Numero_Parcela where the inquiry's select adds them.

-- Every column of a transaction under the names the inquiries use, the names of its
-- administrator and store, its valid value (the administrator's value when above zero,
-- else the terminal's, else the store's: fn_ValorValido) and the origin marks ("*" when
-- the source reported it). The views below select from it; it is flattened into them.
CREATE VIEW VW_CONCIL_TRANSACAO AS
SELECT t.Conc_Id,
       t.Conc_NSU_Admin AS NSU_Admin,
       t.Conc_NSU_Admin,
       t.Adm_Codigo_Admin,
       t.Conc_Data_Transacao,
       a.Adm_Nome_Administradora,
       t.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       CASE WHEN t.CSint_Valor_Admin > 0 THEN t.CSint_Valor_Admin
            WHEN t.CSint_Valor_Tef > 0 THEN t.CSint_Valor_Tef
            ELSE t.CSint_Valor_Loja END AS Valor_Valido,
       t.CSint_Numero_Parcelas,
       t.CSint_Tipo_Plano,
       t.CSint_Status_Tef,
       t.CSint_Status_Adm,
       t.CSint_Conc_Admin_Mov_Vendas,
       t.CSint_Conc_Admin_Mov_Financ,
       t.CSint_Conc_Admin_Mov_Banco,
       t.CSint_Conc_Admin_Evt_Fut,
       t.CSint_Conc_Loja_Tef,
       t.CSint_Status_DV_Valor,
       t.CSint_Status_DV_Taxa,
       t.CSint_Status_DV_Pag,
       CASE WHEN t.CSint_AProc_Origem_Vendas IS NOT NULL THEN '*' END AS Origem_Admin,
       CASE WHEN t.CSint_AProc_Origem_Loja IS NOT NULL THEN '*' END AS Origem_Loja,
       CASE WHEN t.CSint_AProc_Origem_Tef IS NOT NULL THEN '*' END AS Origem_Tef,
       t.CSint_Valor_Loja,
       t.CSint_Valor_Admin,
       t.CSint_Valor_Tef,
       t.CSint_Info_Transacao,
       t.CSint_AProc_Origem_Loja,
       t.CSint_AProc_Origem_Vendas,
       t.CSint_AProc_Origem_Financ,
       t.CSint_AProc_Origem_Banco,
       t.CSint_AProc_Origem_Evt_Fut,
       t.CSint_AProc_Origem_Tef,
       t.CSint_Codigo_Resposta,
       t.CSint_Codigo_Autorizacao,
       t.CSint_Codigo_Operacao,
       t.Prod_Codigo,
       t.CSint_PDV,
       t.CSint_NSU_Tef,
       t.CSint_Data_Contabil,
       t.CSint_Data_Prev_Pag,
       t.CSint_Tipo_Captura,
       t.CSint_Flag_Exportado,
       t.Conc_Data_Lote,
       d.CDet_Numero_RV,
       d.CDet_Data_RV,
       d.CDet_Data_Pag_RV,
       d.CDet_Operador_PDV,
       d.CDet_Ident_Terminal,
       d.CDet_Data_Terminal,
       d.CDet_Modo_Entrada,
       d.CDet_Modalidade_Pagto,
       d.CDet_Cod_Processamento,
       d.InstF_Codigo_Inst_Financ,
       d.CDet_Valor_Acrescimo,
       d.CDet_Maquineta,
       d.CDet_Cod_Estabelecimento
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja
  LEFT JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id;

-- One row per transaction.
CREATE VIEW VW_Concil_Sintetica_GRID AS
SELECT v.NSU_Admin, v.Conc_NSU_Admin, v.Adm_Codigo_Admin, v.Conc_Data_Transacao, v.Adm_Nome_Administradora,
       v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.Valor_Valido, v.CSint_Numero_Parcelas, v.CSint_Tipo_Plano,
       v.CSint_Status_Tef, v.CSint_Status_Adm,
       v.CSint_Conc_Admin_Mov_Vendas AS Conc_Admin_Mov_Vendas,
       v.CSint_Conc_Admin_Mov_Financ AS Conc_Admin_Mov_Financ,
       v.CSint_Conc_Admin_Mov_Banco AS Conc_Admin_Mov_Banco,
       v.CSint_Conc_Loja_Tef,
       v.CSint_Conc_Admin_Evt_Fut AS Conc_Admin_Evt_Fut,
       v.CSint_Status_DV_Valor, v.CSint_Status_DV_Taxa, v.CSint_Status_DV_Pag,
       v.Origem_Admin, v.Origem_Loja, v.Origem_Tef,
       mo.Mod_Descricao,
       v.CSint_Valor_Loja, v.CSint_Valor_Admin, v.CSint_Valor_Tef, v.CSint_Info_Transacao,
       v.CSint_AProc_Origem_Loja, v.CSint_AProc_Origem_Vendas, v.CSint_AProc_Origem_Financ,
       v.CSint_AProc_Origem_Banco, v.CSint_AProc_Origem_Evt_Fut, v.CSint_AProc_Origem_Tef,
       v.CSint_Codigo_Resposta, v.CDet_Numero_RV, v.Prod_Codigo, v.CSint_PDV, v.CDet_Operador_PDV,
       v.CDet_Ident_Terminal, v.CSint_Data_Contabil, v.CDet_Data_Terminal, v.CSint_Tipo_Captura,
       v.CDet_Modo_Entrada, v.CDet_Modalidade_Pagto, v.CDet_Cod_Processamento, v.InstF_Codigo_Inst_Financ,
       v.CDet_Valor_Acrescimo, v.CSint_Codigo_Autorizacao,
       v.CSint_Data_Prev_Pag, v.CDet_Data_Pag_RV, v.CSint_NSU_Tef, v.CDet_Maquineta, v.CSint_Flag_Exportado,
       v.Conc_Data_Lote
  FROM VW_CONCIL_TRANSACAO v
  LEFT JOIN CNC_MODALIDADE mo ON mo.Mod_Codigo = v.CDet_Modalidade_Pagto;

-- One row per parcel: the parcel's value is the row's valid value, its MF and MB
-- statuses stand in the transaction's, and Numero_Parcelas is the "p/n" text.
CREATE VIEW VW_Concil_GRID AS
SELECT v.NSU_Admin, v.Conc_NSU_Admin, v.Adm_Codigo_Admin, v.Conc_Data_Transacao, v.Adm_Nome_Administradora,
       v.Loj_Numero_Loja, v.Loj_Nome_Loja,
       p.CParc_Valor_Parcela AS Valor_Valido,
       p.CParc_Numero_Parcela || '/' || v.CSint_Numero_Parcelas AS Numero_Parcelas,
       v.CSint_Numero_Parcelas, v.CSint_Tipo_Plano,
       p.CParc_Numero_Parcela,
       v.CSint_Status_Tef, v.CSint_Status_Adm,
       v.CSint_Conc_Admin_Mov_Vendas AS Conc_Admin_Mov_Vendas,
       p.CParc_Conc_Admin_Mov_Financ AS Conc_Admin_Mov_Financ,
       p.CParc_Conc_Admin_Mov_Banco AS Conc_Admin_Mov_Banco,
       v.CSint_Conc_Loja_Tef,
       v.CSint_Conc_Admin_Evt_Fut AS Conc_Admin_Evt_Fut,
       v.CSint_Status_DV_Valor, v.CSint_Status_DV_Taxa, v.CSint_Status_DV_Pag,
       v.Origem_Admin, v.Origem_Loja, v.Origem_Tef,
       mo.Mod_Descricao,
       v.CSint_Valor_Loja, v.CSint_Valor_Admin, v.CSint_Valor_Tef, v.CSint_Info_Transacao,
       v.CSint_AProc_Origem_Loja, v.CSint_AProc_Origem_Vendas, v.CSint_AProc_Origem_Financ,
       v.CSint_AProc_Origem_Banco, v.CSint_AProc_Origem_Evt_Fut, v.CSint_AProc_Origem_Tef,
       v.CSint_Codigo_Resposta, v.CDet_Numero_RV, v.Prod_Codigo, v.CSint_PDV, v.CDet_Operador_PDV,
       v.CDet_Ident_Terminal, v.CSint_Data_Contabil, v.CDet_Data_Terminal, v.CSint_Tipo_Captura,
       v.CDet_Modo_Entrada, v.CDet_Modalidade_Pagto, v.CDet_Cod_Processamento, v.InstF_Codigo_Inst_Financ,
       v.CDet_Valor_Acrescimo, v.CSint_Codigo_Autorizacao,
       v.CSint_Data_Prev_Pag, v.CDet_Data_Pag_RV, v.CSint_NSU_Tef, v.CDet_Maquineta, v.CSint_Flag_Exportado,
       v.Conc_Data_Lote,
       p.CParc_Data_Prev_Pag, p.CParc_Data_Contabil, p.CParc_Data_RV,
       p.CParc_Valor_Parcela, p.CParc_Valor_Liquido,
       p.CParc_Conc_Admin_Mov_Financ, p.CParc_Conc_Admin_Mov_Banco,
       p.CParc_Flag_Exportado, p.CParc_Status_DV_Pag,
       p.CParc_AProc_Origem_Banco, p.CParc_AProc_Origem_Financ
  FROM VW_CONCIL_TRANSACAO v
  JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = v.Conc_Id
  LEFT JOIN CNC_MODALIDADE mo ON mo.Mod_Codigo = v.CDet_Modalidade_Pagto;

-- One row per payment modality: the modalities of a sale paid in several ways, each with
-- its value; a sale paid one way gives one row with the detail record's modality. The
-- parcel dates are those of the first parcel.
CREATE VIEW VW_Concil_Modalidade_GRID AS
SELECT v.NSU_Admin, v.Conc_NSU_Admin, v.Adm_Codigo_Admin, v.Conc_Data_Transacao, v.Adm_Nome_Administradora,
       v.Loj_Numero_Loja, v.Loj_Nome_Loja,
       COALESCE(m.CMod_Valor_Loja, v.Valor_Valido) AS Valor_Valido,
       v.CSint_Numero_Parcelas, v.CSint_Tipo_Plano,
       v.CSint_Status_Tef, v.CSint_Status_Adm,
       v.CSint_Conc_Admin_Mov_Vendas AS Conc_Admin_Mov_Vendas,
       v.CSint_Conc_Admin_Mov_Financ AS Conc_Admin_Mov_Financ,
       v.CSint_Conc_Admin_Mov_Banco AS Conc_Admin_Mov_Banco,
       v.CSint_Conc_Loja_Tef,
       v.CSint_Conc_Admin_Evt_Fut AS Conc_Admin_Evt_Fut,
       v.CSint_Status_DV_Valor, v.CSint_Status_DV_Taxa, v.CSint_Status_DV_Pag,
       v.Origem_Admin, v.Origem_Loja, v.Origem_Tef,
       mo.Mod_Descricao,
       v.CSint_Valor_Loja, v.CSint_Valor_Admin, v.CSint_Valor_Tef, v.CSint_Info_Transacao,
       v.CSint_AProc_Origem_Loja, v.CSint_AProc_Origem_Vendas, v.CSint_AProc_Origem_Financ,
       v.CSint_AProc_Origem_Banco, v.CSint_AProc_Origem_Evt_Fut, v.CSint_AProc_Origem_Tef,
       v.CSint_Codigo_Resposta, v.CDet_Numero_RV, v.Prod_Codigo, v.CSint_PDV, v.CDet_Operador_PDV,
       v.CDet_Ident_Terminal, v.CSint_Data_Contabil, v.CDet_Data_Terminal, v.CSint_Tipo_Captura,
       v.CDet_Modo_Entrada,
       COALESCE(m.Mod_Codigo, v.CDet_Modalidade_Pagto) AS CDet_Modalidade_Pagto,
       v.CDet_Cod_Processamento, v.InstF_Codigo_Inst_Financ,
       v.CDet_Valor_Acrescimo, v.CSint_Codigo_Autorizacao,
       v.CSint_Data_Prev_Pag, v.CDet_Data_Pag_RV, v.CSint_NSU_Tef, v.CDet_Maquineta, v.CSint_Flag_Exportado,
       v.Conc_Data_Lote,
       p.CParc_Data_Prev_Pag, p.CParc_Data_Contabil
  FROM VW_CONCIL_TRANSACAO v
  LEFT JOIN CNC_CONCIL_MODALIDADE m ON m.Conc_Id = v.Conc_Id
  LEFT JOIN CNC_MODALIDADE mo ON mo.Mod_Codigo = COALESCE(m.Mod_Codigo, v.CDet_Modalidade_Pagto)
  LEFT JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = v.Conc_Id AND p.CParc_Numero_Parcela = 1;

-- The reconciliation report's view: one row per transaction, statuses under their
-- transaction names (CSint_Conc_...), with the names the report prints. The adjustments
-- report reads it too: each transaction carries the adjustment the administrator made on
-- it (the latest one when there are several; Null columns when there is none), with its
-- revision status as the monthly adjustments view writes it ("A" analysed, " " pending).
-- The adjustment keeps the transaction's NSU as text: compared as text, its index serves.
CREATE VIEW VW_Concil_Sintetica_DET AS
SELECT v.NSU_Admin, v.Conc_NSU_Admin, v.Adm_Codigo_Admin, v.Conc_Data_Transacao, v.Adm_Nome_Administradora,
       v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.Prod_Codigo, pr.Prod_Nome_Produto, v.Valor_Valido,
       v.CSint_Numero_Parcelas, v.CSint_Tipo_Plano, v.CSint_Status_Tef, v.CSint_Status_Adm,
       v.CSint_Conc_Admin_Mov_Vendas, v.CSint_Conc_Admin_Mov_Financ, v.CSint_Conc_Admin_Mov_Banco,
       v.CSint_Conc_Admin_Evt_Fut, v.CSint_Conc_Loja_Tef,
       v.CSint_Status_DV_Taxa, v.CSint_Status_DV_Valor, v.CSint_Status_DV_Pag,
       v.Origem_Admin, v.Origem_Loja, v.Origem_Tef,
       v.CSint_Valor_Loja, v.CSint_Valor_Admin, v.CSint_Valor_Tef, v.CSint_Info_Transacao,
       v.CSint_NSU_Tef, v.CSint_PDV, v.CSint_Data_Contabil, v.CSint_Data_Prev_Pag,
       v.CSint_Tipo_Captura, tc.tc_descricao, v.CSint_Codigo_Resposta, v.CSint_Codigo_Autorizacao,
       v.CSint_Flag_Exportado, v.CDet_Numero_RV, v.CDet_Data_RV, v.CDet_Data_Pag_RV, v.CDet_Maquineta,
       v.CDet_Modalidade_Pagto, v.Conc_Data_Lote,
       aj.Aj_Numero_RV, aj.Aj_Data_Ajuste, aj.Aj_Valor_Ajuste, aj.Aj_Conc_Admin_Mov_Financ, aj.Aj_Flag_Exportado,
       CASE WHEN aj.Aj_Id IS NULL THEN NULL
            WHEN COALESCE(aj.Aj_Conc_Admin_Mov_Financ, '  ') = '  ' THEN ' '
            ELSE 'A' END AS STATUS_REVISAO
  FROM VW_CONCIL_TRANSACAO v
  LEFT JOIN CNC_PRODUTO pr ON pr.Prod_Codigo = v.Prod_Codigo
  LEFT JOIN CNC_TIPO_CAPTURA tc ON tc.tc_codigo = v.CSint_Tipo_Captura
  LEFT JOIN CNC_AJUSTES aj ON aj.Aj_Id =
       (SELECT MAX(a.Aj_Id) FROM CNC_AJUSTES a
         WHERE a.Adm_Codigo_Admin = v.Adm_Codigo_Admin AND a.Conc_NSU_Admin = CAST(v.Conc_NSU_Admin AS TEXT)
           AND a.Conc_Data_Transacao = v.Conc_Data_Transacao);

-- One row per lot, with the totals the store and the administrator reported.
CREATE VIEW VW_CONCIL_LOTE AS
SELECT lo.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora,
       lo.Loj_Numero_Loja,
       l.Loj_Nome_Loja,
       lo.Prod_Codigo,
       pr.Prod_Nome_Produto,
       lo.CLote_Tipo_Captura AS CLOTE_TIPO_CAPTURA,
       lo.CLote_Data_Lote AS CONC_DATA_LOTE,
       lo.CLote_Valor_Loja AS VALOR_LOJA,
       lo.CLote_Valor_Admin AS VALOR_ADMIN,
       lo.CLote_AProc_Origem_Loja
  FROM CNC_CONCIL_LOTE lo
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = lo.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = lo.Loj_Numero_Loja
  JOIN CNC_PRODUTO pr ON pr.Prod_Codigo = lo.Prod_Codigo;

-- The transactions and parcels of a forecast: one row per parcel, with the summary it was
-- paid under (cdet_numero_rv, cdet_data_rv = the summary's number and date,
-- cdet_data_pag_rv = the day the administrator pays the parcel), in the transaction
-- list's row shape.
CREATE VIEW VW_CONCIL_GRID_PREC AS
SELECT v.NSU_Admin, v.Conc_NSU_Admin, v.Adm_Codigo_Admin, v.Conc_Data_Transacao, v.Adm_Nome_Administradora,
       v.Loj_Numero_Loja, v.Loj_Nome_Loja,
       p.CParc_Valor_Parcela AS Valor_Valido,
       CASE WHEN v.CSint_Tipo_Plano = '03' THEN v.CSint_Numero_Parcelas END AS Numero_Parcelas,
       v.CSint_Numero_Parcelas, v.CSint_Tipo_Plano,
       p.CParc_Numero_Parcela,
       v.CSint_Status_Tef, v.CSint_Status_Adm,
       v.CSint_Conc_Admin_Mov_Vendas AS Conc_Admin_Mov_Vendas,
       p.CParc_Conc_Admin_Mov_Financ AS Conc_Admin_Mov_Financ,
       p.CParc_Conc_Admin_Mov_Banco AS Conc_Admin_Mov_Banco,
       v.CSint_Conc_Loja_Tef,
       v.CSint_Conc_Admin_Evt_Fut AS Conc_Admin_Evt_Fut,
       v.CSint_Status_DV_Valor, v.CSint_Status_DV_Taxa, v.CSint_Status_DV_Pag,
       v.Origem_Admin, v.Origem_Loja, v.Origem_Tef,
       mo.Mod_Descricao,
       v.CSint_Valor_Loja, v.CSint_Valor_Admin, v.CSint_Valor_Tef, v.CSint_Info_Transacao,
       v.CSint_AProc_Origem_Loja, v.CSint_AProc_Origem_Vendas, v.CSint_AProc_Origem_Financ,
       v.CSint_AProc_Origem_Banco, v.CSint_AProc_Origem_Evt_Fut, v.CSint_AProc_Origem_Tef,
       v.CSint_Codigo_Resposta, v.CDet_Numero_RV, v.Prod_Codigo, v.CSint_PDV, v.CDet_Operador_PDV,
       v.CDet_Ident_Terminal, v.CSint_Data_Contabil, v.CDet_Data_Terminal, v.CSint_Tipo_Captura,
       v.CDet_Modo_Entrada, v.CDet_Modalidade_Pagto, v.CDet_Cod_Processamento, v.InstF_Codigo_Inst_Financ,
       v.CDet_Valor_Acrescimo, v.CSint_Codigo_Autorizacao,
       COALESCE(p.CParc_Data_RV, v.CDet_Data_RV) AS CDet_Data_RV,
       COALESCE(p.CParc_Data_Contabil, v.CDet_Data_Pag_RV) AS CDet_Data_Pag_RV
  FROM VW_CONCIL_TRANSACAO v
  JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = v.Conc_Id
  LEFT JOIN CNC_MODALIDADE mo ON mo.Mod_Codigo = v.CDet_Modalidade_Pagto;
