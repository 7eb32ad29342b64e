PROCEDURE CNC_CONS_SC_IN (@Lista LIST)
AS
-- The reconciliation statuses of a list, IN('  ','CM','DV'), in code order. Without a
-- list (a type combo clicked with nothing chosen) no status is offered.
SELECT SC_Codigo, SC_Descricao
  FROM CNC_STATUS_CONCILIACAO
 WHERE SC_Codigo IN (SELECT value FROM json_each(@Lista))
 ORDER BY SC_Codigo;
