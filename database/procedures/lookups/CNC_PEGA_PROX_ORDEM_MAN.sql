PROCEDURE CNC_PEGA_PROX_ORDEM_MAN ()
AS
-- Moves the write order of manual-reconciliation links one on, inside the caller's
-- transaction (the counter's row stays locked until it ends, so the order is the order of
-- the commits); the link procedures read it back from 'CNC_CONCIL_MANUAL_LIGACAO'. It never
-- falls behind a header id: a link written before the order was kept counts as its
-- header's id (see CNC_CONS_MARCA_CONCIL_MAN). Every link of a run comes through here, so
-- the row is moved on in place, and made only where it is missing (its first link, or
-- after another program deleted it).
UPDATE CNC_CONTADOR
   SET Cont_Valor = MAX(Cont_Valor, (SELECT COALESCE(MAX(CMan_Id_Conciliacao), 0) FROM CNC_CONCIL_MANUAL)) + 1
 WHERE Cont_Nome = 'CNC_CONCIL_MANUAL_LIGACAO';
IF changes() = 0
    INSERT INTO CNC_CONTADOR (Cont_Nome, Cont_Valor)
    SELECT 'CNC_CONCIL_MANUAL_LIGACAO', COALESCE(MAX(CMan_Id_Conciliacao), 0) + 1 FROM CNC_CONCIL_MANUAL;
