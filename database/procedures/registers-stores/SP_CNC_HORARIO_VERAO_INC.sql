PROCEDURE SP_CNC_HORARIO_VERAO_INC (@Data_Inicial DATE, @Data_Final DATE, @Usuario VARCHAR(20))
AS
-- A new daylight-saving period: it starts before it ends and shares no day with another.
SELECT RAISE_ERROR('Data inválida.') WHERE @Data_Inicial IS NULL OR @Data_Final IS NULL OR @Data_Inicial >= @Data_Final;
SELECT RAISE_ERROR('Período Inválido. Pode estar havendo sobreposição de datas!')
WHERE EXISTS (SELECT 1 FROM CNC_HORARIO_VERAO WHERE HorV_Data_Inicial <= @Data_Final AND HorV_Data_Final >= @Data_Inicial);
INSERT INTO CNC_HORARIO_VERAO (HorV_Data_Inicial, HorV_Data_Final, Usuario_Altr) VALUES (@Data_Inicial, @Data_Final, @Usuario);
