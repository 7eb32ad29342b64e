-- The file-processing views: processed input files, and the records their processors
-- discarded, with the key of the file on every row. The discard views carry neither
-- NOME_ADMINISTRADORA nor the value columns the inquiry computes itself (VALOR_VALIDO,
-- VALOR). A file of an origin that sends one file for the whole chain belongs to no store:
-- its store name is Null in every view, as in the file's detail.

CREATE VIEW VW_Arquivos_Proc_GRID AS
SELECT ap.AProc_Id,
       ap.Or_Codigo,
       o.Or_Nome,
       ap.Loj_Numero_Loja,
       CASE WHEN o.Or_Loja = 1 THEN NULL ELSE l.Loj_Nome_Loja END AS Loj_Nome_Loja,
       l.Loj_Ind_Ativa,
       ap.AProc_Data_Movimento,
       ap.AProc_Data_Entrada,
       ap.AProc_Num_Seq_Arquivo,
       ap.AProc_Num_Seq_Proc,
       ap.AProc_Nome_Arquivo,
       ap.AProc_Qtd_Registros_Proc,
       ap.AProc_Qtd_Registros_Descart,
       ap.Aproc_Ind_Status,
       s.SArq_Descricao
  FROM CNC_ARQUIVOS_PROCESSADOS ap
  JOIN CNC_ORIGEM_ARQUIVO o ON o.Or_Codigo = ap.Or_Codigo
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = ap.Loj_Numero_Loja
  LEFT JOIN CNC_STATUS_ARQUIVO s ON s.Aproc_Ind_Status = ap.Aproc_Ind_Status;

CREATE VIEW VW_APROC_DESC_CONCIL AS
SELECT ap.Or_Codigo, o.Or_Nome, ap.Loj_Numero_Loja,
       CASE WHEN o.Or_Loja = 1 THEN NULL ELSE l.Loj_Nome_Loja END AS Loj_Nome_Loja,
       ap.AProc_Data_Movimento, ap.AProc_Num_Seq_Arquivo, ap.AProc_Num_Seq_Proc,
       d.DConc_Sequencial, d.DConc_Data_Ocorrencia, d.DConc_Ocorrencia,
       d.Conc_NSU_Admin, d.Adm_Codigo_Admin, a.Adm_Nome_Administradora,
       d.Conc_Data_Transacao,
       d.Loj_Numero_Loja_Concil, lc.Loj_Nome_Loja AS Loj_Nome_Loja_Concil,
       d.CSint_Info_Transacao, d.CSint_Valor_Tef, d.CSint_Valor_Admin, d.CSint_Valor_Loja,
       d.CSint_Numero_Parcelas, d.CSint_Data_Contabil, d.CSint_Tipo_Captura,
       d.Prod_Codigo, pr.Prod_Nome_Produto,
       d.CSint_Status_Tef, d.CSint_Status_Adm,
       d.CSint_Tipo_Plano, tp.TP_Descricao,
       d.CDet_Cod_Estabelecimento, d.CDet_Maquineta, d.CDet_Numero_RV, d.CDet_Data_RV, d.CDet_Data_Pag_RV,
       d.CDet_Validade_Cartao
  FROM CNC_DESC_CONCIL d
  JOIN CNC_ARQUIVOS_PROCESSADOS ap ON ap.AProc_Id = d.AProc_Id
  JOIN CNC_ORIGEM_ARQUIVO o ON o.Or_Codigo = ap.Or_Codigo
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = ap.Loj_Numero_Loja
  LEFT JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
  LEFT JOIN CNC_LOJA lc ON lc.Loj_Numero_Loja = d.Loj_Numero_Loja_Concil
  LEFT JOIN CNC_PRODUTO pr ON pr.Prod_Codigo = d.Prod_Codigo
  LEFT JOIN CNC_TIPO_PLANO tp ON tp.TP_Codigo = d.CSint_Tipo_Plano;

CREATE VIEW VW_APROC_DESC_PREC AS
SELECT ap.Or_Codigo, o.Or_Nome, ap.Loj_Numero_Loja,
       CASE WHEN o.Or_Loja = 1 THEN NULL ELSE l.Loj_Nome_Loja END AS Loj_Nome_Loja,
       ap.AProc_Data_Movimento, ap.AProc_Num_Seq_Arquivo, ap.AProc_Num_Seq_Proc,
       d.DPRec_Sequencial, d.DPRec_Data_Ocorrencia, d.DPRec_Ocorrencia,
       d.Adm_Codigo_Admin, a.Adm_Nome_Administradora,
       d.Loj_Numero_Loja_PRec, lp.Loj_Nome_Loja AS Loj_Nome_Loja_PRec,
       d.PRec_Numero_RO, d.PRec_Data_RO, d.PRec_Data_Pag, d.PRec_Data_Pag_Real,
       d.PRec_Numero_Parcela, d.PRec_Numero_Parcelas,
       d.PRec_Valor_Bruto, d.PRec_Valor_Comissao, d.PRec_Valor_Previsto, d.PRec_Valor_Credito, d.PRec_Valor_Encargos
  FROM CNC_DESC_PREVISAO d
  JOIN CNC_ARQUIVOS_PROCESSADOS ap ON ap.AProc_Id = d.AProc_Id
  JOIN CNC_ORIGEM_ARQUIVO o ON o.Or_Codigo = ap.Or_Codigo
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = ap.Loj_Numero_Loja
  LEFT JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
  LEFT JOIN CNC_LOJA lp ON lp.Loj_Numero_Loja = d.Loj_Numero_Loja_PRec;

CREATE VIEW VW_APROC_DESC_AJUSTES AS
SELECT ap.Or_Codigo, o.Or_Nome, ap.Loj_Numero_Loja,
       CASE WHEN o.Or_Loja = 1 THEN NULL ELSE l.Loj_Nome_Loja END AS Loj_Nome_Loja,
       ap.AProc_Data_Movimento, ap.AProc_Num_Seq_Arquivo, ap.AProc_Num_Seq_Proc,
       d.DAj_Sequencial, d.DAj_Data_Ocorrencia, d.DAj_Ocorrencia,
       d.Adm_Codigo_Admin, a.Adm_Nome_Administradora,
       d.Loj_Numero_Loja_Aj, la.Loj_Nome_Loja AS Loj_Nome_Loja_Aj,
       d.Aj_Numero_RV, d.Aj_Data_Ajuste, d.PRec_Data_Pag, d.Aj_Identificador,
       d.Conc_NSU_Admin, d.Conc_Data_Transacao, d.Aj_RV_Original, d.Aj_Valor_Ajuste,
       d.Aj_Data_Carta, d.Aj_Mes_Referencia, d.Aj_Num_Referencia, d.Aj_Num_Cartao,
       d.Mot_Codigo, m.Mot_Descricao,
       d.Prod_Codigo, pr.Prod_Nome_Produto
  FROM CNC_DESC_AJUSTES d
  JOIN CNC_ARQUIVOS_PROCESSADOS ap ON ap.AProc_Id = d.AProc_Id
  JOIN CNC_ORIGEM_ARQUIVO o ON o.Or_Codigo = ap.Or_Codigo
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = ap.Loj_Numero_Loja
  LEFT JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
  LEFT JOIN CNC_LOJA la ON la.Loj_Numero_Loja = d.Loj_Numero_Loja_Aj
  LEFT JOIN CNC_MOTIVO_AJUSTE m ON m.Adm_Codigo_Admin = d.Adm_Codigo_Admin AND m.Mot_Codigo = d.Mot_Codigo
  LEFT JOIN CNC_PRODUTO pr ON pr.Prod_Codigo = d.Prod_Codigo;

CREATE VIEW VW_APROC_DESC_REC AS
SELECT ap.Or_Codigo, o.Or_Nome, ap.Loj_Numero_Loja,
       CASE WHEN o.Or_Loja = 1 THEN NULL ELSE l.Loj_Nome_Loja END AS Loj_Nome_Loja,
       ap.AProc_Data_Movimento, ap.AProc_Num_Seq_Arquivo, ap.AProc_Num_Seq_Proc,
       d.DRec_Sequencial, d.DRec_Data_Ocorrencia, d.DRec_Ocorrencia,
       d.Adm_Codigo_Admin, a.Adm_Nome_Administradora,
       d.Loj_Numero_Loja_Rec, lr.Loj_Nome_Loja AS Loj_Nome_Loja_Rec,
       d.Rec_Data_Pag, d.Rec_Banco, d.Rec_Agencia, d.Rec_Conta_Corrente, d.Rec_Valor_Credito, d.Rec_Info_Recebimento
  FROM CNC_DESC_RECEBIMENTO d
  JOIN CNC_ARQUIVOS_PROCESSADOS ap ON ap.AProc_Id = d.AProc_Id
  JOIN CNC_ORIGEM_ARQUIVO o ON o.Or_Codigo = ap.Or_Codigo
  JOIN CNC_LOJA l ON l.Loj_Numero_Loja = ap.Loj_Numero_Loja
  LEFT JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
  LEFT JOIN CNC_LOJA lr ON lr.Loj_Numero_Loja = d.Loj_Numero_Loja_Rec;
