-- Manual reconciliations: every link records the order in which it was written
-- (CMan_Ordem, handed out by the counter 'CNC_CONCIL_MANUAL_LIGACAO' inside the writing
-- transaction), so that an item's latest reconciliation is the one written last. The
-- header id cannot tell: a run takes its id when it writes its first item, so a run that
-- began earlier may link an item after a run with a higher id did. The links written
-- before keep the order of their header ids; the counter (CNC_PEGA_PROX_ORDEM_MAN) never
-- falls behind a header id, so every later link comes after them.
ALTER TABLE CNC_CONCIL_MANUAL_TRANS ADD COLUMN CMan_Ordem INTEGER;
ALTER TABLE CNC_CONCIL_MANUAL_PARC ADD COLUMN CMan_Ordem INTEGER;
ALTER TABLE CNC_CONCIL_MANUAL_AJUSTE ADD COLUMN CMan_Ordem INTEGER;
ALTER TABLE CNC_CONCIL_MANUAL_REC ADD COLUMN CMan_Ordem INTEGER;
UPDATE CNC_CONCIL_MANUAL_TRANS SET CMan_Ordem = CMan_Id_Conciliacao;
UPDATE CNC_CONCIL_MANUAL_PARC SET CMan_Ordem = CMan_Id_Conciliacao;
UPDATE CNC_CONCIL_MANUAL_AJUSTE SET CMan_Ordem = CMan_Id_Conciliacao;
UPDATE CNC_CONCIL_MANUAL_REC SET CMan_Ordem = CMan_Id_Conciliacao;
