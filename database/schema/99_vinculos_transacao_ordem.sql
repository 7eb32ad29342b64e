-- The links of a transaction are read for the order they were written in (its latest link
-- of a type decides its status, and every link a run writes asks first): the index on the
-- transaction holds each link's order and header, so that reading them looks up no link row.
DROP INDEX IX_CNC_CONCIL_MANUAL_TRANS_CONC;
CREATE INDEX IX_CNC_CONCIL_MANUAL_TRANS_CONC ON CNC_CONCIL_MANUAL_TRANS (Conc_Id, CMan_Ordem, CMan_Id_Conciliacao);
