PROCEDURE SP_CNC_FERIADO_BANCARIO_ALT (@Data DATE, @Descricao VARCHAR(20), @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME)
AS
-- Changes the description of the holiday of the date, refused when someone changed it
-- since it was read.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_FERIADO WHERE Fer_Data_Feriado = @Data);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_FERIADO WHERE Fer_Data_Feriado = @Data AND Data_Hora_Altr = @Data_Hora_Altr);
SELECT RAISE_ERROR('É necessário digitar a descrição do feriado.') WHERE @Descricao IS NULL OR @Descricao = '' COLLATE BINARY;
UPDATE CNC_FERIADO
   SET Fer_Descricao = @Descricao, Usuario_Altr = @Usuario,
       Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE Fer_Data_Feriado = @Data;
