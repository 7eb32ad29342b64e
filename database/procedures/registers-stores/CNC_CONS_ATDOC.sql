PROCEDURE CNC_CONS_ATDOC (@Nome_Exportacao VARCHAR(25))
AS
-- The document types an export carries, one row per administrator that has any.
SELECT Adm_Codigo_Admin, assoc_Tipo_documento
  FROM CNC_ASSOC_TIPO_DOCUMENTO
 WHERE ArqS_Nome_Exportacao = @Nome_Exportacao
 ORDER BY Adm_Codigo_Admin;
