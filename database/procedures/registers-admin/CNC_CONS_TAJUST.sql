PROCEDURE CNC_CONS_TAJUST (@TA_Codigo VARCHAR(2))
AS
-- Adjustment types: every one, or the one of a code.
SELECT t.TA_Codigo, t.TA_Descricao
  FROM CNC_TIPO_AJUSTE t
 WHERE @TA_Codigo IS NULL OR t.TA_Codigo = TRIM(@TA_Codigo)
 ORDER BY t.TA_Codigo;
