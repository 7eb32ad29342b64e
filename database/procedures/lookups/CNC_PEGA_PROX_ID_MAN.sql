PROCEDURE CNC_PEGA_PROX_ID_MAN ()
AS
-- The next manual-reconciliation id, taken from its counter inside the caller's
-- transaction (the counter's row stays locked until it ends, so no two workstations get
-- the same id). It never falls behind an id already recorded.
INSERT OR IGNORE INTO CNC_CONTADOR (Cont_Nome, Cont_Valor) VALUES ('CNC_CONCIL_MANUAL', 0);
UPDATE CNC_CONTADOR
   SET Cont_Valor = MAX(Cont_Valor, (SELECT COALESCE(MAX(CMan_Id_Conciliacao), 0) FROM CNC_CONCIL_MANUAL)) + 1
 WHERE Cont_Nome = 'CNC_CONCIL_MANUAL';
SELECT Cont_Valor AS proximoID
  FROM CNC_CONTADOR
 WHERE Cont_Nome = 'CNC_CONCIL_MANUAL';
