PROCEDURE CNC_CONS_AJUSTES_EXP (@Nome_Exportacao VARCHAR(25), @Sequencial INTEGER)
AS
-- The adjustments an exported file carried.
SELECT j.Aj_Numero_RV, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, j.Aj_Data_Ajuste, j.Aj_Identificador,
       j.Aj_Valor_Ajuste
  FROM CNC_AEXP_AJUSTE x
  JOIN CNC_AJUSTES j ON j.Aj_Id = x.Aj_Id
  LEFT JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = j.Adm_Codigo_Admin
  LEFT JOIN CNC_LOJA l ON l.Loj_Numero_Loja = j.Loj_Numero_Loja
 WHERE x.ArqS_Nome_Exportacao = @Nome_Exportacao AND x.AExp_Sequencial = @Sequencial;
