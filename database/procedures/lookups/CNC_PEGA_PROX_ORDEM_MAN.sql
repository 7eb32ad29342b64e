PROCEDURE CNC_PEGA_PROX_ORDEM_MAN ()
AS
-- Moves the write order of manual-reconciliation links one on, inside the caller's
-- transaction (the counter's row stays locked until it ends, so the order is the order of
-- the commits); the link procedures read it back from 'CNC_CONCIL_MANUAL_LIGACAO'. It never
-- falls behind a header id: a link written before the order was kept counts as its
-- header's id (see CNC_CONS_MARCA_CONCIL_MAN). One statement, made or moved on, since every
-- link of a run comes through here.
INSERT INTO CNC_CONTADOR (Cont_Nome, Cont_Valor)
VALUES ('CNC_CONCIL_MANUAL_LIGACAO', MAX(0, (SELECT COALESCE(MAX(CMan_Id_Conciliacao), 0) FROM CNC_CONCIL_MANUAL)) + 1)
    ON CONFLICT (Cont_Nome) DO UPDATE SET Cont_Valor = MAX(Cont_Valor, excluded.Cont_Valor - 1) + 1;
