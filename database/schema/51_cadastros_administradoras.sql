-- The card-administrator registers: acquirers, products, adjustment types, the
-- administrator's own columns, products by administrator, external administrator codes,
-- POS rental contracts and adjustment reasons. Rows that a register changes carry the
-- operator (Usuario_Altr) and the last-change timestamp (Data_Hora_Altr) that its change
-- and delete procedures compare.

CREATE TABLE CNC_ACQUIRER (
    Acq_Codigo_Acquirer     VARCHAR(2) NOT NULL PRIMARY KEY,
    Acq_Nome_Van            VARCHAR(20),
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

-- Prod_Tipo_Receita "T": the revenue of the product is a fee (service product); empty:
-- the sale's net value.
CREATE TABLE CNC_PRODUTO (
    Prod_Codigo             VARCHAR(2) NOT NULL PRIMARY KEY,
    Prod_Nome_Produto       VARCHAR(10) NOT NULL,
    Prod_Descricao_Produto  VARCHAR(50),
    Prod_Tipo_Receita       CHAR(1) CHECK (Prod_Tipo_Receita IN ('T', '')),
    Prod_Int_CPag           INTEGER NOT NULL DEFAULT 0 CHECK (Prod_Int_CPag IN (0, 1)),
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE UNIQUE INDEX UX_CNC_PRODUTO_NOME ON CNC_PRODUTO (Prod_Nome_Produto);

-- Adjustment types; "AL" is the POS/PIN rental that the monthly synthetic view totals.
CREATE TABLE CNC_TIPO_AJUSTE (
    TA_Codigo               VARCHAR(2) NOT NULL PRIMARY KEY,
    TA_Descricao            VARCHAR(50)
);

-- The administrator register's columns beside the code and name the shell created.
-- Adm_Hora_Corte is the cut-off hour as HHMM (1430 = 14:30); Adm_Resto_Parcelamento
-- names the instalment that takes the remainder of a split ("P" first, "U" last).
ALTER TABLE CNC_Administradora ADD COLUMN adm_Contato VARCHAR(15);
ALTER TABLE CNC_Administradora ADD COLUMN adm_telefone_call_center VARCHAR(14);
ALTER TABLE CNC_Administradora ADD COLUMN Adm_Elapsed_Time INTEGER;
ALTER TABLE CNC_Administradora ADD COLUMN Acq_Codigo_Acquirer VARCHAR(2) REFERENCES CNC_ACQUIRER (Acq_Codigo_Acquirer);
ALTER TABLE CNC_Administradora ADD COLUMN Adm_Hora_Corte INTEGER;
ALTER TABLE CNC_Administradora ADD COLUMN Prod_Codigo VARCHAR(2) REFERENCES CNC_PRODUTO (Prod_Codigo);
ALTER TABLE CNC_Administradora ADD COLUMN Adm_Resto_Parcelamento CHAR(1) CHECK (Adm_Resto_Parcelamento IN ('P', 'U'));
ALTER TABLE CNC_Administradora ADD COLUMN Adm_Horario_Verao CHAR(1) CHECK (Adm_Horario_Verao IN ('S', 'N'));
ALTER TABLE CNC_Administradora ADD COLUMN Adm_Rua VARCHAR(40);
ALTER TABLE CNC_Administradora ADD COLUMN Adm_Complemento VARCHAR(15);
ALTER TABLE CNC_Administradora ADD COLUMN Adm_Bairro VARCHAR(20);
ALTER TABLE CNC_Administradora ADD COLUMN Adm_Cidade VARCHAR(30);
ALTER TABLE CNC_Administradora ADD COLUMN EST_Sigla CHAR(2) REFERENCES CNC_ESTADO (EST_Sigla);
ALTER TABLE CNC_Administradora ADD COLUMN adm_Telefone VARCHAR(14);
ALTER TABLE CNC_Administradora ADD COLUMN adm_Fax VARCHAR(14);
ALTER TABLE CNC_Administradora ADD COLUMN Adm_Cep VARCHAR(10);
CREATE UNIQUE INDEX UX_CNC_Administradora_Nome ON CNC_Administradora (Adm_Nome_Administradora);
CREATE INDEX IX_CNC_Administradora_Acq ON CNC_Administradora (Acq_Codigo_Acquirer);

-- Products an administrator handles, each with an optional information text (stored as an
-- empty text when none, so that the link keeps a key).
CREATE TABLE CNC_PRODUTO_ADMIN (
    Adm_Codigo_Admin        VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    Prod_Codigo             VARCHAR(2) NOT NULL REFERENCES CNC_PRODUTO (Prod_Codigo),
    Prod_Admin_Inf          VARCHAR(10) NOT NULL DEFAULT '',
    PRIMARY KEY (Adm_Codigo_Admin, Prod_Codigo, Prod_Admin_Inf)
);
CREATE INDEX IX_CNC_PRODUTO_ADMIN_PROD ON CNC_PRODUTO_ADMIN (Prod_Codigo);

-- The codes other systems give an administrator; one code names one administrator.
CREATE TABLE CNC_ADMIN_EXTERNA (
    AExt_Adm_Codigo_Externo VARCHAR(10) NOT NULL PRIMARY KEY,
    Adm_Codigo_Admin        VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin)
);
CREATE INDEX IX_CNC_ADMIN_EXTERNA_ADM ON CNC_ADMIN_EXTERNA (Adm_Codigo_Admin);

-- POS terminals a store rents from an administrator under a contract; the monthly rental
-- is the quantity times the unit value.
CREATE TABLE CNC_ALUGUEL_POS (
    Adm_Codigo_Admin        VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    Loj_Numero_Loja         INTEGER NOT NULL REFERENCES CNC_LOJA (Loj_Numero_Loja),
    APOS_Numero_Contrato    VARCHAR(20) NOT NULL DEFAULT '',
    APOS_Quantidade_POS     INTEGER NOT NULL DEFAULT 0,
    APOS_Valor_Unitario     NUMERIC(15,2) NOT NULL DEFAULT 0,
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    PRIMARY KEY (Adm_Codigo_Admin, Loj_Numero_Loja, APOS_Numero_Contrato)
);
CREATE INDEX IX_CNC_ALUGUEL_POS_LOJA ON CNC_ALUGUEL_POS (Loj_Numero_Loja);

-- Reasons an administrator gives for its adjustments; each belongs to an adjustment type.
CREATE TABLE CNC_MOTIVO_AJUSTE (
    Adm_Codigo_Admin        VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    Mot_Codigo              VARCHAR(20) NOT NULL,
    Mot_Descricao           VARCHAR(50),
    TA_Codigo               VARCHAR(2) REFERENCES CNC_TIPO_AJUSTE (TA_Codigo),
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    PRIMARY KEY (Adm_Codigo_Admin, Mot_Codigo)
);
CREATE INDEX IX_CNC_MOTIVO_AJUSTE_TIPO ON CNC_MOTIVO_AJUSTE (TA_Codigo);
