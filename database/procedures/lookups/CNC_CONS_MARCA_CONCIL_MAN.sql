PROCEDURE CNC_CONS_MARCA_CONCIL_MAN ()
AS
-- The write mark of manual reconciliation: every link written so far has an order (its
-- CMan_Ordem, or its header's id when it has none) not above it, every link written later
-- one above it. A screen takes it before it reads the items it will reconcile and hands it
-- to the link procedures, which refuse an item reconciled after it, whoever wrote it.
SELECT MAX(COALESCE((SELECT Cont_Valor FROM CNC_CONTADOR WHERE Cont_Nome = 'CNC_CONCIL_MANUAL_LIGACAO'), 0),
           (SELECT COALESCE(MAX(CMan_Id_Conciliacao), 0) FROM CNC_CONCIL_MANUAL)) AS marca;
