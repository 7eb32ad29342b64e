PROCEDURE CNC_CONS_CSINT_DET (@NSU INTEGER, @Adm VARCHAR(2), @Data DATETIME)
AS
-- The transaction detail's main row: the reconciled transaction of a key (administrator's
-- NSU, administrator, date and time to the second) with the names of its administrator and
-- store, found through the key's index. No row when the key is unknown.
SELECT t.Conc_NSU_Admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao, a.Adm_Nome_Administradora,
       t.Loj_Numero_Loja, l.Loj_Nome_Loja, t.Prod_Codigo, t.CSint_NSU_Tef, t.CSint_PDV,
       t.CSint_Status_Tef, t.CSint_Status_Adm, t.CSint_Tipo_Plano, t.CSint_Info_Transacao,
       t.CSint_Valor_Tef, t.CSint_Valor_Admin, t.CSint_Valor_Loja, t.CSint_Numero_Parcelas,
       t.CSint_Data_Contabil, t.CSint_Codigo_Autorizacao, t.CSint_Codigo_Resposta, t.CSint_Codigo_Operacao,
       t.CSint_Tipo_Captura, t.CSint_Conc_Admin_Mov_Vendas, t.CSint_Conc_Admin_Mov_Financ,
       t.CSint_Conc_Admin_Mov_Banco, t.CSint_Conc_Admin_Evt_Fut, t.CSint_Conc_Loja_Tef,
       t.CSint_Status_DV_Taxa, t.CSint_Status_DV_Valor, t.CSint_Status_DV_Pag,
       t.CSint_AProc_Origem_Vendas, t.CSint_AProc_Origem_Financ, t.CSint_AProc_Origem_Banco,
       t.CSint_AProc_Origem_Evt_Fut, t.CSint_AProc_Origem_Tef, t.CSint_AProc_Origem_Loja,
       t.Conc_Data_Lote, t.CSint_Data_Prev_Pag, t.CSint_Flag_Exportado
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja
 WHERE t.Adm_Codigo_Admin = @Adm AND t.Conc_NSU_Admin = @NSU AND t.Conc_Data_Transacao = @Data;
