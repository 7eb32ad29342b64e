PROCEDURE SP_CNC_HORARIO_VERAO_EXC (@Data_Inicial DATE, @Data_Final DATE)
AS
-- Deletes the period of exactly these dates.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_HORARIO_VERAO WHERE HorV_Data_Inicial = @Data_Inicial AND HorV_Data_Final = @Data_Final);
DELETE FROM CNC_HORARIO_VERAO WHERE HorV_Data_Inicial = @Data_Inicial AND HorV_Data_Final = @Data_Final;
