PROCEDURE CNC_CONS_CDET (@NSU INTEGER, @Adm VARCHAR(2), @Data DATE)
AS
-- A transaction of an NSU and administrator on a day, with its administrator's detail
-- record (the CDet_ columns, Null when it has none) and the summary columns the manual
-- reconciliation checks: the payment dates that choose the accounting month, the MV and MF
-- statuses and the export mask.
SELECT d.CDet_Modo_Entrada, d.CDet_Cod_Processamento, d.InstF_Codigo_Inst_Financ, d.CDet_Tipo_Trans,
       d.CDet_Numero_Convenio, d.CDet_Numero_Cupom, d.CDet_Numero_RV, d.CDet_Data_RV, d.CDet_Data_Pag_RV,
       d.CDet_Autenticacao, d.CDet_Validade_Cartao, d.CDet_Valor_Saque, d.CDet_Valor_Nominal, d.CDet_Valor_Desconto,
       d.CDet_Valor_Acrescimo, d.CDet_Codigo_Moeda, d.CDet_Taxa_Servico, d.CDet_Estabelecimento,
       d.CDet_Cod_Estabelecimento, d.CDet_Data_Terminal, d.CDet_Ident_Terminal, d.CDet_NSU_Terminal, d.CDet_Maquineta,
       d.CDet_NSU_Canc, d.CDet_Tempo_Resp, d.CDet_Numero_Sondas, d.CDet_Operador_PDV, d.CDet_Operador_Elim_Pend,
       d.CDet_Data_Elim_Pend, d.CDet_Modalidade_Pagto,
       t.Conc_NSU_Admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao, t.CSint_Data_Prev_Pag,
       t.CSint_Conc_Admin_Mov_Vendas, t.CSint_Conc_Admin_Mov_Financ, t.CSint_Flag_Exportado
  FROM CNC_CONCIL_TRANSACAO t
  LEFT JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
 WHERE t.Adm_Codigo_Admin = @Adm AND t.Conc_NSU_Admin = @NSU
   AND t.Conc_Data_Transacao >= @Data AND t.Conc_Data_Transacao < datetime(@Data, '+1 day')
 ORDER BY t.Conc_Data_Transacao;
