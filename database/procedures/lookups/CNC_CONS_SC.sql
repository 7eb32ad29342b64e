PROCEDURE CNC_CONS_SC ()
AS
-- Every reconciliation status, the open one (two blanks) first.
SELECT SC_Codigo, SC_Descricao
  FROM CNC_STATUS_CONCILIACAO
 ORDER BY SC_Codigo;
