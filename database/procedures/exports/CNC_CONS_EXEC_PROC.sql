PROCEDURE CNC_CONS_EXEC_PROC (@Status INTEGER, @Data DATE)
AS
-- The processor runs scheduled for the day given or later, of one status or of every
-- status (NULL), in the order they are due.
SELECT e.Or_Seq, e.Or_Codigo, o.Or_Nome, e.Atv_Data_Inc, e.Atv_Data_Atv, e.Atv_Status, s.Sts_Descricao
  FROM CNC_EXEC_PROC e
  JOIN CNC_ORIGEM_ARQUIVO o ON o.Or_Codigo = e.Or_Codigo
  LEFT JOIN CNC_STATUS_EXEC_PROC s ON s.Sts_Codigo = e.Atv_Status
 WHERE e.Atv_Data_Atv >= @Data
   AND (@Status IS NULL OR e.Atv_Status = @Status)
 ORDER BY e.Atv_Data_Atv, e.Or_Seq;
