-- Accounting data: for a product, administrator and store, over a validity period, the
-- fees and rates of its sales and how their payment dates are computed, with a row per
-- number of instalments beside it. Periods of one product, administrator and store do
-- not overlap (the register checks it).
--
-- DCont_F_Data_Rec (and its twins for the instalments with and without interest) is the
-- payment formula: D days, M days after the month, F fixed day of the month, P fixed
-- period, S fixed weekday, K simple cut-off day, C compound cut-off day; Null reads as D.
-- The day fields say the days or days of the month per kind of sale (cash/revolving,
-- instalments through the administrator "Parc_Juros", instalments by the store
-- "Parc_Sem_Juros"). The account texts list the accounts of each event ("11#12;21").
CREATE TABLE CNC_Dados_Contabeis (
    Prod_Codigo                 VARCHAR(2) NOT NULL REFERENCES CNC_PRODUTO (Prod_Codigo),
    Adm_Codigo_Admin            VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    Loj_Numero_Loja             INTEGER NOT NULL REFERENCES CNC_LOJA (Loj_Numero_Loja),
    DCont_Data_Inicial          DATE NOT NULL,
    DCont_Data_Final            DATE NOT NULL,
    DCont_Tarifa                NUMERIC(15,2) NOT NULL DEFAULT 0,
    DCont_Desconto              NUMERIC(9,2) NOT NULL DEFAULT 0,
    DCont_Advaloren             NUMERIC(9,2) NOT NULL DEFAULT 0,
    DCont_Juros_Atraso_Adm      NUMERIC(9,2),
    DCont_F_Data_Rec            CHAR(1) CHECK (DCont_F_Data_Rec IN ('D', 'M', 'F', 'P', 'S', 'K', 'C')),
    DCont_F_Data_Rec_Parc_Juros CHAR(1) CHECK (DCont_F_Data_Rec_Parc_Juros IN ('D', 'M', 'F', 'P', 'S', 'K', 'C')),
    DCont_F_Data_Rec_Parc_Sem_Juros CHAR(1) CHECK (DCont_F_Data_Rec_Parc_Sem_Juros IN ('D', 'M', 'F', 'P', 'S', 'K', 'C')),
    DCont_Data_Recebimento      INTEGER NOT NULL DEFAULT 0 CHECK (DCont_Data_Recebimento BETWEEN 0 AND 255),
    DCont_DRec_Parc_Juros       INTEGER,
    DCont_DRec_Parc_Sem_Juros   INTEGER,
    DCont_Proximo_Dia           INTEGER,
    DCont_PDia_Parc_Juros       INTEGER,
    DCont_PDia_Parc_Sem_Juros   INTEGER,
    DCont_Data_Recebimento2     INTEGER,
    DCont_DRec_Parc_Juros2      INTEGER,
    DCont_DRec_Parc_Sem_Juros2  INTEGER,
    DCont_Conta_Receita         VARCHAR(100),
    DCont_Conta_Despesa         VARCHAR(100),
    Usuario_Altr                VARCHAR(20),
    Data_Hora_Altr              DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    PRIMARY KEY (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final)
);
CREATE INDEX IX_CNC_Dados_Contabeis_LOJA ON CNC_Dados_Contabeis (Loj_Numero_Loja);
CREATE INDEX IX_CNC_Dados_Contabeis_ADM ON CNC_Dados_Contabeis (Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo);

-- Fees and rates of a record's sales in n instalments (n >= 2; the record holds cash
-- terms).
CREATE TABLE CNC_Dados_Contabeis_Parc (
    Prod_Codigo                 VARCHAR(2) NOT NULL,
    Adm_Codigo_Admin            VARCHAR(2) NOT NULL,
    Loj_Numero_Loja             INTEGER NOT NULL,
    DCont_Data_Inicial          DATE NOT NULL,
    DCont_Data_Final            DATE NOT NULL,
    DCParc_Parcelas             INTEGER NOT NULL CHECK (DCParc_Parcelas >= 2),
    DCParc_Tarifa               NUMERIC(15,2) NOT NULL DEFAULT 0,
    DCParc_Desconto             NUMERIC(9,2) NOT NULL DEFAULT 0,
    DCParc_Advaloren            NUMERIC(9,2) NOT NULL DEFAULT 0,
    DCParc_Advaloren2           NUMERIC(9,2) NOT NULL DEFAULT 0,
    DCParc_Advaloren_ComJuros   NUMERIC(9,2) NOT NULL DEFAULT 0,
    PRIMARY KEY (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final, DCParc_Parcelas),
    FOREIGN KEY (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final)
        REFERENCES CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final)
        ON DELETE CASCADE
);
