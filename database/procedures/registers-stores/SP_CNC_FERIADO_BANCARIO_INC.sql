PROCEDURE SP_CNC_FERIADO_BANCARIO_INC (@Data DATE, @Descricao VARCHAR(20), @Usuario VARCHAR(20))
AS
-- A new bank holiday: one a date.
SELECT RAISE_ERROR('É necessário digitar a descrição do feriado.') WHERE @Descricao IS NULL OR @Descricao = '' COLLATE BINARY;
SELECT RAISE_ERROR('Já existe um feriado cadastrado para esta data!')
WHERE EXISTS (SELECT 1 FROM CNC_FERIADO WHERE Fer_Data_Feriado = @Data);
INSERT INTO CNC_FERIADO (Fer_Data_Feriado, Fer_Descricao, Usuario_Altr) VALUES (@Data, @Descricao, @Usuario);
