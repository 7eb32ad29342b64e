PROCEDURE CNC_CONS_SC_IN (@Lista LIST = NULL)
AS
-- The reconciliation statuses that a list admits, IN('  ','CM','DV') or NOT IN ('CO'), in
-- code order. Without a list (a type combo clicked with nothing chosen) no status is offered.
SELECT SC_Codigo, SC_Descricao
  FROM CNC_STATUS_CONCILIACAO
 WHERE @Lista IS NOT NULL AND in_list(SC_Codigo, @Lista) = 1
 ORDER BY SC_Codigo;
