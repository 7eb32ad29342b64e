PROCEDURE CNC_CONS_USU_TRANS ()
AS
-- The logins that have recorded manual reconciliations.
SELECT DISTINCT Usuario_Incl
  FROM CNC_CONCIL_MANUAL
 ORDER BY Usuario_Incl;
