PROCEDURE CNC_CONS_TIPO_AJUSTE (@TA_Codigo VARCHAR(2))
AS
-- The adjustment type of a code (blanks around it aside); every type, by code, for NULL.
SELECT t.TA_Codigo, t.TA_Descricao
  FROM CNC_TIPO_AJUSTE t
 WHERE @TA_Codigo IS NULL OR t.TA_Codigo = TRIM(@TA_Codigo)
 ORDER BY t.TA_Codigo;
