-- Code tables: the small lists the inquiries, dialogs and registers offer and describe.
-- Their rows come from data/50_codigos.sql; the registers of the subsystems do not change
-- them.

-- Reconciliation statuses of every movement (sales, financial, bank, future event, store
-- with TEF) of transactions, parcels, adjustments, forecasts and receipts. The open status
-- is two blanks ('  '), never an empty text: the client sends it and filters on it. "CO"
-- is no status of a row: the lists offer it for "reconciled, automatically or by hand".
CREATE TABLE CNC_STATUS_CONCILIACAO (
    SC_Codigo               CHAR(2) NOT NULL PRIMARY KEY,
    SC_Descricao            VARCHAR(40) NOT NULL
);

-- Status of a transaction on the store's or terminal's side and at the administrator
-- ("C" approved, "d" undone by the terminal beside "D" undone). The servers compare the
-- codes without regard to case, so "d" and "D" cannot share a key: rows are numbered.
CREATE TABLE CNC_STATUS_TRANSACAO (
    st_Sequencia            INTEGER NOT NULL PRIMARY KEY,
    st_Codigo               CHAR(1) NOT NULL,
    st_Status               VARCHAR(20) NOT NULL
);

-- The five reconciliation types: MV sales, MF financial, MB bank, EF future event, LT
-- store with TEF.
CREATE TABLE CNC_TIPO_CONCILIACAO (
    TCon_Tipo_Conciliacao   CHAR(2) NOT NULL PRIMARY KEY,
    TCon_Descricao          VARCHAR(30) NOT NULL
);

-- How a transaction was captured; also part of a lot's key.
CREATE TABLE CNC_TIPO_CAPTURA (
    tc_codigo               CHAR(2) NOT NULL PRIMARY KEY,
    tc_descricao            VARCHAR(30) NOT NULL
);

-- Plan types of a sale; "03" is the instalment plan, the only one with parcels beyond the
-- first.
CREATE TABLE CNC_TIPO_PLANO (
    TP_Codigo               CHAR(2) NOT NULL PRIMARY KEY,
    TP_Descricao            VARCHAR(30) NOT NULL
);

-- Payment modalities ("01" cash ... "06" own card).
CREATE TABLE CNC_MODALIDADE (
    Mod_Codigo              CHAR(2) NOT NULL PRIMARY KEY,
    Mod_Descricao           VARCHAR(30) NOT NULL
);

-- Response codes of the authorisations.
CREATE TABLE CNC_CODIGO_RESPOSTA (
    CR_Codigo               VARCHAR(3) NOT NULL PRIMARY KEY,
    CR_Descricao            VARCHAR(40) NOT NULL
);

-- Financial institutions by their number (the transactions carry it as text with leading
-- zeros).
CREATE TABLE CNC_INSTITUICAO_FINANCEIRA (
    IF_Codigo               INTEGER NOT NULL PRIMARY KEY,
    IF_Nome                 VARCHAR(40) NOT NULL
);

-- States of the addresses of administrators and stores.
CREATE TABLE CNC_ESTADO (
    EST_Sigla               CHAR(2) NOT NULL PRIMARY KEY,
    EST_ESTADO              VARCHAR(30) NOT NULL
);

-- Processing statuses of an input file.
CREATE TABLE CNC_STATUS_ARQUIVO (
    Aproc_Ind_Status        CHAR(1) NOT NULL PRIMARY KEY,
    SArq_Descricao          VARCHAR(30) NOT NULL
);

-- Statuses of a scheduled processor run: 0 pending, 1 running, 2 finished, 3 cancelled.
CREATE TABLE CNC_STATUS_EXEC_PROC (
    Sts_Codigo              INTEGER NOT NULL PRIMARY KEY,
    Sts_Descricao           VARCHAR(30) NOT NULL
);
