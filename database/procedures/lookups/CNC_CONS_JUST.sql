PROCEDURE CNC_CONS_JUST (@just_codigo INTEGER)
AS
-- Justifications: every one, or the one of a code.
SELECT just_codigo, just_desc
  FROM CNC_JUSTIFICATIVA
 WHERE @just_codigo IS NULL OR just_codigo = @just_codigo
 ORDER BY just_codigo;
