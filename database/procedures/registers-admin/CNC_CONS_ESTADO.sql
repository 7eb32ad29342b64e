PROCEDURE CNC_CONS_ESTADO
AS
-- The states of the addresses, by name.
SELECT e.EST_Sigla, e.EST_ESTADO
  FROM CNC_ESTADO e
 ORDER BY e.EST_ESTADO;
