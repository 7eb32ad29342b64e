PROCEDURE SP_CNC_EXEC_PROC_INC (@Or_Codigo VARCHAR(2), @Data_Inc DATETIME, @Data_Atv DATETIME, @Status INTEGER)
AS
-- Schedules a run of an origin's processor; the outside scheduler starts it when it is due.
IF NOT EXISTS (SELECT 1 FROM CNC_ORIGEM_ARQUIVO WHERE Or_Codigo = @Or_Codigo)
    RAISE_ERROR('Origem de arquivo ' || @Or_Codigo || ' não cadastrada.');
IF @Data_Inc IS NULL OR @Data_Atv IS NULL
    RAISE_ERROR('As datas do agendamento são obrigatórias.');
INSERT INTO CNC_EXEC_PROC (Or_Codigo, Atv_Data_Inc, Atv_Data_Atv, Atv_Status)
VALUES (@Or_Codigo, @Data_Inc, @Data_Atv, @Status);
