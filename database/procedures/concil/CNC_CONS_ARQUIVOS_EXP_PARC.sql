PROCEDURE CNC_CONS_ARQUIVOS_EXP_PARC (@NSU INTEGER, @Adm VARCHAR(2), @Data DATETIME)
AS
-- The exports of a transaction for its parcel detail: one row per exported file and parcel
-- it carried (parcel 0: the whole transaction), with the transaction's date and the
-- exporter's program. Every parcel's exports come back, whichever parcel is shown.
SELECT x.ArqS_Nome_Exportacao, x.AExp_Sequencial, t.Conc_Data_Transacao, e.AExp_Nome_Arquivo,
       x.CParc_Numero_Parcela, s.ArqS_Path_Executavel
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_AEXP_TRANSACAO x ON x.Conc_Id = t.Conc_Id
  JOIN CNC_Arquivos_Exportados e ON e.ArqS_Nome_Exportacao = x.ArqS_Nome_Exportacao
                                AND e.AExp_Sequencial = x.AExp_Sequencial
  LEFT JOIN CNC_ARQUIVOS_SAIDA s ON s.ArqS_Nome_Exportacao = x.ArqS_Nome_Exportacao
 WHERE t.Adm_Codigo_Admin = @Adm AND t.Conc_NSU_Admin = @NSU AND t.Conc_Data_Transacao = @Data
 ORDER BY x.CParc_Numero_Parcela, x.ArqS_Nome_Exportacao, x.AExp_Sequencial;
