PROCEDURE CNC_EX_ATDOC_POR_EXPORTACAO (@Nome_Exportacao VARCHAR(25))
AS
-- Removes every document-type row of the export.
DELETE FROM CNC_ASSOC_TIPO_DOCUMENTO WHERE ArqS_Nome_Exportacao = @Nome_Exportacao;
