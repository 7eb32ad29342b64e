PROCEDURE CNC_CONS_FERIADO (@Data DATE)
AS
-- The bank holidays: every one, or the one of the date.
SELECT Fer_Data_Feriado, Fer_Descricao, Data_Hora_Altr
  FROM CNC_FERIADO
 WHERE @Data IS NULL OR Fer_Data_Feriado = @Data
 ORDER BY Fer_Data_Feriado;
