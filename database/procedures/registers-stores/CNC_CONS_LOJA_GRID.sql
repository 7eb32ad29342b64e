PROCEDURE CNC_CONS_LOJA_GRID ()
AS
-- Every store with the names of its store type, operation type and parent store, and the
-- codes the search form filters on.
SELECT l.Loj_Nome_Loja, l.Loj_Numero_Loja, l.Loj_Telefone, t.TpLoj_Tipo_Loja, o.TpOp_Tipo_Operacao,
       s.Loj_Nome_Loja AS Loj_Nome_Loja_Nivel_Sup, l.Loj_Ind_Ativa,
       l.TpLoj_Codigo_Interno_Tp_Loja, l.TpOp_Codigo_Interno_Tp_Oper, l.Loj_Numero_Loja_Sup
  FROM CNC_LOJA l
  LEFT JOIN CNC_TIPO_LOJA t ON t.TpLoj_Codigo_Interno_Tp_Loja = l.TpLoj_Codigo_Interno_Tp_Loja
  LEFT JOIN CNC_TIPO_OPERACAO o ON o.TpOp_Codigo_Interno_Tp_Oper = l.TpOp_Codigo_Interno_Tp_Oper
  LEFT JOIN CNC_LOJA s ON s.Loj_Numero_Loja = l.Loj_Numero_Loja_Sup
 ORDER BY l.Loj_Nome_Loja;
