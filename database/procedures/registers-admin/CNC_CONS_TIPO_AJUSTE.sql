PROCEDURE CNC_CONS_TIPO_AJUSTE (@TA_Codigo VARCHAR(2))
AS
-- The adjustment type of a code (blanks around it aside).
SELECT t.TA_Codigo, t.TA_Descricao
  FROM CNC_TIPO_AJUSTE t
 WHERE t.TA_Codigo = TRIM(@TA_Codigo);
