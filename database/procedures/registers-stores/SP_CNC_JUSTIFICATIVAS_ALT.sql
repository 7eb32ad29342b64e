PROCEDURE SP_CNC_JUSTIFICATIVAS_ALT (@Codigo INTEGER, @Descricao VARCHAR(50))
AS
-- Changes the text of a justification. The register reads the rows changed: none when
-- someone deleted it meanwhile, which is no error.
SELECT RAISE_ERROR('Você deve preencher a descrição!') WHERE @Descricao IS NULL OR @Descricao = '';
UPDATE CNC_JUSTIFICATIVA SET just_desc = @Descricao WHERE just_codigo = @Codigo;
