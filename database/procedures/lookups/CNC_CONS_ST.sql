PROCEDURE CNC_CONS_ST ()
AS
-- The statuses of a transaction at the store or terminal and at the administrator.
SELECT st_Codigo, st_Status
  FROM CNC_STATUS_TRANSACAO
 ORDER BY st_Sequencia;
