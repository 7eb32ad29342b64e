-- Manual reconciliations: a header (CNC_CONCIL_MANUAL) records one reconciliation by hand
-- of one type (MV, MF, MB, EF, LT), the status it gave, its justification, description,
-- author and moment; link rows tie it to the items it covered, all of the header's one
-- kind: transactions, parcels, adjustments or a receipt. A receipt's forecasts get no link
-- of their own: the receipt's link carries them. The status procedures apply the header's
-- status to the items of its links.

-- Counters that hand out keys the client asks for before it inserts the row (the next
-- manual-reconciliation id). Taken inside the caller's transaction, a number is never
-- given twice.
CREATE TABLE CNC_CONTADOR (
    Cont_Nome                   VARCHAR(30) NOT NULL PRIMARY KEY,
    Cont_Valor                  INTEGER NOT NULL DEFAULT 0
);

-- CMan_Status_DV names the divergence of a "DV" status: VL value, TX fee, VE due date.
-- CMan_Data_Lote and CMan_Tipo_Captura are the new lot data the reconciliation gave its
-- transactions, when it gave any.
CREATE TABLE CNC_CONCIL_MANUAL (
    CMan_Id_Conciliacao         INTEGER NOT NULL PRIMARY KEY,
    TCon_Tipo_Conciliacao       CHAR(2) NOT NULL REFERENCES CNC_TIPO_CONCILIACAO (TCon_Tipo_Conciliacao),
    CMan_Status_Conciliacao     CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    just_codigo                 INTEGER REFERENCES CNC_JUSTIFICATIVA (just_codigo),
    CMan_Descricao              VARCHAR(100),
    CMan_Data_Conciliacao       DATE,
    CMan_Status_DV              CHAR(2) CHECK (CMan_Status_DV IN ('VL', 'TX', 'VE', '')),
    CMan_Data_Lote              DATETIME,
    CMan_Tipo_Captura           CHAR(2) REFERENCES CNC_TIPO_CAPTURA (tc_codigo),
    Usuario_Incl                VARCHAR(20) NOT NULL,
    Data_Hora_Incl              DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE INDEX IX_CNC_CONCIL_MANUAL_INCL ON CNC_CONCIL_MANUAL (Data_Hora_Incl);
CREATE INDEX IX_CNC_CONCIL_MANUAL_USUARIO ON CNC_CONCIL_MANUAL (Usuario_Incl);
CREATE INDEX IX_CNC_CONCIL_MANUAL_JUST ON CNC_CONCIL_MANUAL (just_codigo);

CREATE TABLE CNC_CONCIL_MANUAL_TRANS (
    CMan_Id_Conciliacao         INTEGER NOT NULL REFERENCES CNC_CONCIL_MANUAL (CMan_Id_Conciliacao),
    Conc_Id                     INTEGER NOT NULL REFERENCES CNC_CONCIL_TRANSACAO (Conc_Id),
    PRIMARY KEY (CMan_Id_Conciliacao, Conc_Id)
);
CREATE INDEX IX_CNC_CONCIL_MANUAL_TRANS_CONC ON CNC_CONCIL_MANUAL_TRANS (Conc_Id);

CREATE TABLE CNC_CONCIL_MANUAL_PARC (
    CMan_Id_Conciliacao         INTEGER NOT NULL REFERENCES CNC_CONCIL_MANUAL (CMan_Id_Conciliacao),
    Conc_Id                     INTEGER NOT NULL,
    CParc_Numero_Parcela        INTEGER NOT NULL,
    PRIMARY KEY (CMan_Id_Conciliacao, Conc_Id, CParc_Numero_Parcela),
    FOREIGN KEY (Conc_Id, CParc_Numero_Parcela) REFERENCES CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela)
);
CREATE INDEX IX_CNC_CONCIL_MANUAL_PARC_PARC ON CNC_CONCIL_MANUAL_PARC (Conc_Id, CParc_Numero_Parcela);

CREATE TABLE CNC_CONCIL_MANUAL_AJUSTE (
    CMan_Id_Conciliacao         INTEGER NOT NULL REFERENCES CNC_CONCIL_MANUAL (CMan_Id_Conciliacao),
    Aj_Id                       INTEGER NOT NULL REFERENCES CNC_AJUSTES (Aj_Id),
    PRIMARY KEY (CMan_Id_Conciliacao, Aj_Id)
);
CREATE INDEX IX_CNC_CONCIL_MANUAL_AJUSTE_AJ ON CNC_CONCIL_MANUAL_AJUSTE (Aj_Id);

-- A receipt is linked by administrator, store and payment day, without its bank: the
-- receipts of one store and day through two banks share their links.
CREATE TABLE CNC_CONCIL_MANUAL_REC (
    CMan_Id_Conciliacao         INTEGER NOT NULL REFERENCES CNC_CONCIL_MANUAL (CMan_Id_Conciliacao),
    Adm_Codigo_Admin            VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    Loj_Numero_Loja             INTEGER NOT NULL REFERENCES CNC_LOJA (Loj_Numero_Loja),
    Rec_Data_Pag                DATE NOT NULL,
    PRIMARY KEY (CMan_Id_Conciliacao, Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag)
);
CREATE INDEX IX_CNC_CONCIL_MANUAL_REC_REC ON CNC_CONCIL_MANUAL_REC (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag);
