PROCEDURE CNC_CONS_AJUSTES_EXP_ARQ (@Adm VARCHAR(2), @Numero_RV VARCHAR(12), @Data_Ajuste DATE, @Data_Pag DATE,
                                    @Loja INTEGER, @Identificador VARCHAR(20))
AS
-- The exported files that carried an adjustment, in the order they were written.
SELECT e.ArqS_Nome_Exportacao, e.AExp_Sequencial, e.AExp_Data_Exportacao, e.AExp_Nome_Arquivo
  FROM CNC_AJUSTES a
  JOIN CNC_AEXP_AJUSTE x ON x.Aj_Id = a.Aj_Id
  JOIN CNC_Arquivos_Exportados e ON e.ArqS_Nome_Exportacao = x.ArqS_Nome_Exportacao
                                AND e.AExp_Sequencial = x.AExp_Sequencial
 WHERE a.Adm_Codigo_Admin = @Adm
   AND a.Aj_Numero_RV = @Numero_RV
   AND a.Aj_Data_Ajuste >= @Data_Ajuste AND a.Aj_Data_Ajuste < datetime(@Data_Ajuste, '+1 day')
   AND a.PRec_Data_Pag = @Data_Pag
   AND a.Loj_Numero_Loja = @Loja
   AND a.Aj_Identificador = @Identificador
 ORDER BY e.AExp_Data_Exportacao, e.ArqS_Nome_Exportacao, e.AExp_Sequencial;
