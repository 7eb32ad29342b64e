PROCEDURE CNC_CONS_ARQUIVOS_EXP (@NSU INTEGER, @Adm VARCHAR(2), @Data DATETIME)
AS
-- The exported files that carried a transaction, whole or any of its parcels, once each,
-- in the order they were written.
SELECT DISTINCT e.ArqS_Nome_Exportacao, e.AExp_Sequencial, e.AExp_Data_Exportacao, e.AExp_Flag_Resposta,
       e.AExp_Nome_Arquivo
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_AEXP_TRANSACAO x ON x.Conc_Id = t.Conc_Id
  JOIN CNC_Arquivos_Exportados e ON e.ArqS_Nome_Exportacao = x.ArqS_Nome_Exportacao
                                AND e.AExp_Sequencial = x.AExp_Sequencial
 WHERE t.Adm_Codigo_Admin = @Adm AND t.Conc_NSU_Admin = @NSU AND t.Conc_Data_Transacao = @Data
 ORDER BY e.AExp_Data_Exportacao, e.ArqS_Nome_Exportacao, e.AExp_Sequencial;
