PROCEDURE SP_CNC_FERIADO_BANCARIO_EXC (@Data DATE, @Data_Hora_Altr DATETIME)
AS
-- Deletes the holiday of the date, unless someone changed it since it was read.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_FERIADO WHERE Fer_Data_Feriado = @Data);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_FERIADO WHERE Fer_Data_Feriado = @Data AND Data_Hora_Altr = @Data_Hora_Altr);
DELETE FROM CNC_FERIADO WHERE Fer_Data_Feriado = @Data;
