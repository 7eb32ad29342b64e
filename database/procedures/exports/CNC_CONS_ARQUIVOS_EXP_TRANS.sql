PROCEDURE CNC_CONS_ARQUIVOS_EXP_TRANS (@Nome_Exportacao VARCHAR(25), @Sequencial INTEGER)
AS
-- The transactions an exported file carried, one row per transaction or parcel sent
-- (parcel 0: the whole transaction, with its valid value as fn_ValorValido gives it,
-- written out here because it is read for every row of files of many thousands; else that
-- parcel's value), in the order the file's links are kept.
SELECT t.Conc_NSU_Admin, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, t.Conc_Data_Transacao,
       x.CParc_Numero_Parcela AS Numero_Parcela,
       CAST(CASE WHEN x.CParc_Numero_Parcela <> 0 THEN p.CParc_Valor_Parcela
                 WHEN t.CSint_Valor_Admin > 0 THEN t.CSint_Valor_Admin
                 WHEN t.CSint_Valor_Tef > 0 THEN t.CSint_Valor_Tef
                 ELSE t.CSint_Valor_Loja END AS NUMERIC(15,2)) AS ValorTotalTEF
  FROM CNC_AEXP_TRANSACAO x
  JOIN CNC_CONCIL_TRANSACAO t ON t.Conc_Id = x.Conc_Id
  LEFT JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  LEFT JOIN CNC_LOJA l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja
  LEFT JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = x.Conc_Id AND p.CParc_Numero_Parcela = x.CParc_Numero_Parcela
 WHERE x.ArqS_Nome_Exportacao = @Nome_Exportacao AND x.AExp_Sequencial = @Sequencial;
