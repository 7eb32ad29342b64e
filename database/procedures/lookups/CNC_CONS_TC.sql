PROCEDURE CNC_CONS_TC ()
AS
SELECT tc_codigo, tc_descricao
  FROM CNC_TIPO_CAPTURA
 ORDER BY tc_codigo;
