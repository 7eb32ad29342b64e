-- A small corner of a reconciliation database, enough to exercise the engine.
CREATE TABLE LOJA (
    Loj_Codigo INTEGER PRIMARY KEY,
    Loj_Nome   VARCHAR(40) NOT NULL UNIQUE,
    Loj_Tipo   CHAR(2)
);
CREATE TABLE MOVIMENTO (
    Mov_Id      INTEGER PRIMARY KEY,
    Loj_Codigo  INTEGER NOT NULL REFERENCES LOJA (Loj_Codigo),
    Mov_Data    DATETIME NOT NULL,
    Mov_Valor   NUMERIC(15,2) CHECK (Mov_Valor >= 0),
    Mov_Taxa    REAL,
    Mov_Obs     TEXT,
    Mov_Arquivo BLOB
);
CREATE INDEX IX_MOVIMENTO_DATA ON MOVIMENTO (Mov_Data);
