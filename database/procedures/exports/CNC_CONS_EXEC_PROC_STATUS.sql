PROCEDURE CNC_CONS_EXEC_PROC_STATUS (@Status INTEGER)
AS
-- The statuses of a scheduled processor run: every one, or the one of the code.
SELECT Sts_Codigo, Sts_Descricao
  FROM CNC_STATUS_EXEC_PROC
 WHERE @Status IS NULL OR Sts_Codigo = @Status
 ORDER BY Sts_Codigo;
