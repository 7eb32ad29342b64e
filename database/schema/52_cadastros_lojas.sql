-- The store, file-source and calendar registers: store types, operation types, the store's
-- own columns, document types of the output files, origin codes of administrator and
-- store, justifications, accounting closing, file origins, bank holidays and
-- daylight-saving periods.

CREATE TABLE CNC_TIPO_LOJA (
    TpLoj_Codigo_Interno_Tp_Loja    INTEGER NOT NULL PRIMARY KEY,
    TpLoj_Tipo_Loja                 VARCHAR(20) NOT NULL,
    TpLoj_Descricao_Tipo_Loja       VARCHAR(50),
    Usuario_Altr                    VARCHAR(20),
    Data_Hora_Altr                  DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE UNIQUE INDEX UX_CNC_TIPO_LOJA_NOME ON CNC_TIPO_LOJA (TpLoj_Tipo_Loja);

CREATE TABLE CNC_TIPO_OPERACAO (
    TpOp_Codigo_Interno_Tp_Oper     INTEGER NOT NULL PRIMARY KEY,
    TpOp_Tipo_Operacao              VARCHAR(20) NOT NULL,
    TpOp_Descricao_Tipo_Operacao    VARCHAR(50),
    Usuario_Altr                    VARCHAR(20),
    Data_Hora_Altr                  DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE UNIQUE INDEX UX_CNC_TIPO_OPERACAO_NOME ON CNC_TIPO_OPERACAO (TpOp_Tipo_Operacao);

-- The store register's columns beside number, name, description, parent and active flag.
ALTER TABLE CNC_LOJA ADD COLUMN Loj_CGC VARCHAR(17);
ALTER TABLE CNC_LOJA ADD COLUMN TpLoj_Codigo_Interno_Tp_Loja INTEGER REFERENCES CNC_TIPO_LOJA (TpLoj_Codigo_Interno_Tp_Loja);
ALTER TABLE CNC_LOJA ADD COLUMN TpOp_Codigo_Interno_Tp_Oper INTEGER REFERENCES CNC_TIPO_OPERACAO (TpOp_Codigo_Interno_Tp_Oper);
ALTER TABLE CNC_LOJA ADD COLUMN Loj_Centro_Custo VARCHAR(20);
ALTER TABLE CNC_LOJA ADD COLUMN Loj_Horario_Verao CHAR(1) CHECK (Loj_Horario_Verao IN ('S', 'N'));
ALTER TABLE CNC_LOJA ADD COLUMN Loj_Rua VARCHAR(40);
ALTER TABLE CNC_LOJA ADD COLUMN Loj_Complemento VARCHAR(15);
ALTER TABLE CNC_LOJA ADD COLUMN Loj_Bairro VARCHAR(20);
ALTER TABLE CNC_LOJA ADD COLUMN Loj_Cidade VARCHAR(30);
ALTER TABLE CNC_LOJA ADD COLUMN EST_Sigla CHAR(2) REFERENCES CNC_ESTADO (EST_Sigla);
ALTER TABLE CNC_LOJA ADD COLUMN Loj_Telefone VARCHAR(14);
CREATE INDEX IX_CNC_LOJA_TIPO ON CNC_LOJA (TpLoj_Codigo_Interno_Tp_Loja);
CREATE INDEX IX_CNC_LOJA_OPER ON CNC_LOJA (TpOp_Codigo_Interno_Tp_Oper);

-- Document types an output file carries per administrator: event codes joined by ";"
-- ("A1;B2;C3"), in event order.
CREATE TABLE CNC_ASSOC_TIPO_DOCUMENTO (
    Adm_Codigo_Admin        VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    ArqS_Nome_Exportacao    VARCHAR(25) NOT NULL REFERENCES CNC_ARQUIVOS_SAIDA (ArqS_Nome_Exportacao),
    assoc_Tipo_documento    VARCHAR(200) NOT NULL,
    PRIMARY KEY (ArqS_Nome_Exportacao, Adm_Codigo_Admin)
);
CREATE INDEX IX_CNC_ASSOC_TIPO_DOCUMENTO_ADM ON CNC_ASSOC_TIPO_DOCUMENTO (Adm_Codigo_Admin);

-- The origin codes under which an administrator knows a store, in list order
-- (AdmLj_Posicao).
CREATE TABLE CNC_ADMIN_LOJA_ORIGEM (
    Adm_Codigo_Admin        VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    Loj_Numero_Loja         INTEGER NOT NULL REFERENCES CNC_LOJA (Loj_Numero_Loja),
    AdmLj_Posicao           INTEGER NOT NULL,
    AdmLj_Codigo_Origem     VARCHAR(15),
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    PRIMARY KEY (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Posicao)
);
CREATE INDEX IX_CNC_ADMIN_LOJA_ORIGEM_LOJA ON CNC_ADMIN_LOJA_ORIGEM (Loj_Numero_Loja);

-- Justifications of the manual reconciliations; the database numbers them.
CREATE TABLE CNC_JUSTIFICATIVA (
    just_codigo             INTEGER NOT NULL PRIMARY KEY,
    just_desc               VARCHAR(50) NOT NULL
);

-- Accounting closing: the history of each accounting month (FCont_Data, its first day);
-- the row with the highest FCont_Sequencial is the month's current state. A month
-- without rows is open. FCont_Status 0 open, 1 closed; FCont_Status_Proc 0 enabled, 1
-- disabled.
CREATE TABLE CNC_FECHAMENTO_CONTABIL (
    FCont_Data              DATE NOT NULL,
    FCont_Sequencial        INTEGER NOT NULL,
    FCont_Status            INTEGER NOT NULL CHECK (FCont_Status IN (0, 1)),
    FCont_Status_Proc       INTEGER NOT NULL CHECK (FCont_Status_Proc IN (0, 1)),
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    PRIMARY KEY (FCont_Data, FCont_Sequencial)
);

-- File origins: where the input files of an origin come from, on which weekdays one is
-- expected (1 expected, 0 not) and whether one comes for the whole chain (Or_Loja 1) or
-- one per store (0); Null: no schedule.
CREATE TABLE CNC_ORIGEM_ARQUIVO (
    Or_Codigo               VARCHAR(2) NOT NULL PRIMARY KEY,
    Or_Nome                 VARCHAR(20) NOT NULL,
    Or_Sequencial           INTEGER NOT NULL DEFAULT 0,
    Or_Path_Entrada         VARCHAR(100),
    Or_Path_Saida           VARCHAR(100),
    Or_Segunda              INTEGER NOT NULL DEFAULT 0 CHECK (Or_Segunda IN (0, 1)),
    Or_Terca                INTEGER NOT NULL DEFAULT 0 CHECK (Or_Terca IN (0, 1)),
    Or_Quarta               INTEGER NOT NULL DEFAULT 0 CHECK (Or_Quarta IN (0, 1)),
    Or_Quinta               INTEGER NOT NULL DEFAULT 0 CHECK (Or_Quinta IN (0, 1)),
    Or_Sexta                INTEGER NOT NULL DEFAULT 0 CHECK (Or_Sexta IN (0, 1)),
    Or_Sabado               INTEGER NOT NULL DEFAULT 0 CHECK (Or_Sabado IN (0, 1)),
    Or_Domingo              INTEGER NOT NULL DEFAULT 0 CHECK (Or_Domingo IN (0, 1)),
    Or_Loja                 INTEGER CHECK (Or_Loja IN (0, 1)),
    Or_Nome_Executavel      VARCHAR(40),
    Or_Path_Executavel      VARCHAR(100)
);
CREATE UNIQUE INDEX UX_CNC_ORIGEM_ARQUIVO_NOME ON CNC_ORIGEM_ARQUIVO (Or_Nome);

CREATE TABLE CNC_FERIADO (
    Fer_Data_Feriado        DATE NOT NULL PRIMARY KEY,
    Fer_Descricao           VARCHAR(20) NOT NULL,
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

-- Daylight-saving periods; the register keeps them from overlapping.
CREATE TABLE CNC_HORARIO_VERAO (
    HorV_Data_Inicial       DATE NOT NULL,
    HorV_Data_Final         DATE NOT NULL,
    Usuario_Altr            VARCHAR(20),
    Data_Hora_Altr          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    PRIMARY KEY (HorV_Data_Inicial, HorV_Data_Final),
    CHECK (HorV_Data_Inicial < HorV_Data_Final)
);
