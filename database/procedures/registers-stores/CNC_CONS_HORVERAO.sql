PROCEDURE CNC_CONS_HORVERAO (@Data_Inicial DATE, @Data_Final DATE)
AS
-- The daylight-saving periods: every one, or those that start (and end) on the dates given.
SELECT HorV_Data_Inicial, HorV_Data_Final
  FROM CNC_HORARIO_VERAO
 WHERE (@Data_Inicial IS NULL OR HorV_Data_Inicial = @Data_Inicial)
   AND (@Data_Final IS NULL OR HorV_Data_Final = @Data_Final)
 ORDER BY HorV_Data_Inicial, HorV_Data_Final;
