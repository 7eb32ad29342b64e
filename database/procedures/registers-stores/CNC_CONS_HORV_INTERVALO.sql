PROCEDURE CNC_CONS_HORV_INTERVALO (@Data_Inicial DATE, @Data_Final DATE)
AS
-- The stored periods that share a day with the period from start to end (both days
-- included): a period may begin the day after another ends, not on it.
SELECT HorV_Data_Inicial, HorV_Data_Final
  FROM CNC_HORARIO_VERAO
 WHERE HorV_Data_Inicial <= @Data_Final AND HorV_Data_Final >= @Data_Inicial
 ORDER BY HorV_Data_Inicial;
