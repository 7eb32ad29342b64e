PROCEDURE SP_CNC_EXEC_PROC_STS (@Or_Seq INTEGER, @Status_Atual INTEGER, @Status_Novo INTEGER)
AS
-- Moves a scheduled run from the status its caller saw to a new one; a run whose status
-- changed meanwhile (the scheduler started or finished it) is refused and left as it is.
SELECT RAISE_ERROR('O agendamento mudou de situação desde a última consulta. Consulte a lista novamente.')
 WHERE NOT EXISTS (SELECT 1 FROM CNC_EXEC_PROC WHERE Or_Seq = @Or_Seq AND Atv_Status = @Status_Atual);
UPDATE CNC_EXEC_PROC SET Atv_Status = @Status_Novo, Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE Or_Seq = @Or_Seq AND Atv_Status = @Status_Atual;
