PROCEDURE SP_CNC_JUSTIFICATIVAS_INC (@Descricao VARCHAR(50))
AS
-- A new justification; the database numbers it.
SELECT RAISE_ERROR('Você deve preencher a descrição!') WHERE @Descricao IS NULL OR @Descricao = '';
INSERT INTO CNC_JUSTIFICATIVA (just_desc) VALUES (@Descricao);
