PROCEDURE SP_ASSOC_TIPO_DOCUMENTO_INC (@Adm_Codigo_Admin VARCHAR(2), @Nome_Exportacao VARCHAR(25),
    @Tipo_Documento VARCHAR(200))
AS
-- The document types ("A1;B2;C3", in event order) an export carries for an administrator.
SELECT RAISE_ERROR('A lista de Tipos de Documentos não pode ficar vazia.')
WHERE TRIM(COALESCE(@Tipo_Documento, '')) = '';
INSERT INTO CNC_ASSOC_TIPO_DOCUMENTO (Adm_Codigo_Admin, ArqS_Nome_Exportacao, assoc_Tipo_documento)
VALUES (@Adm_Codigo_Admin, @Nome_Exportacao, @Tipo_Documento);
