PROCEDURE CNC_CONS_TIPO_PLANO (@TP_Codigo CHAR(2))
AS
-- Plan types: every one, or the one of a code.
SELECT TP_Codigo, TP_Descricao
  FROM CNC_TIPO_PLANO
 WHERE @TP_Codigo IS NULL OR TP_Codigo = @TP_Codigo
 ORDER BY TP_Codigo;
