-- Card transactions under reconciliation, with the administrator's detail record, the
-- parcels, the payment modalities, the lots and the exported files that carried them.
--
-- A transaction is known to the forms by its administrator's NSU, its administrator and
-- its date and time (Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao); inside the
-- database the rows that hang on it refer to its number Conc_Id.

-- The reconciled transaction as the three sources reported it (store, terminal/TEF,
-- administrator), with the reconciliation status of each movement: MV sales
-- (CSint_Conc_Admin_Mov_Vendas), MF financial (_Financ), MB bank (_Banco), EF future
-- event (_Evt_Fut) and LT store with TEF (CSint_Conc_Loja_Tef). Statuses are codes of
-- CNC_STATUS_CONCILIACAO; open is two blanks. CSint_AProc_Origem_* name the processed
-- file each source's record came in (Null: not reported by that source).
CREATE TABLE CNC_CONCIL_TRANSACAO (
    Conc_Id                     INTEGER NOT NULL PRIMARY KEY,
    Conc_NSU_Admin              INTEGER NOT NULL,
    Adm_Codigo_Admin            VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    Conc_Data_Transacao         DATETIME NOT NULL,
    Loj_Numero_Loja             INTEGER NOT NULL REFERENCES CNC_LOJA (Loj_Numero_Loja),
    Prod_Codigo                 VARCHAR(2) REFERENCES CNC_PRODUTO (Prod_Codigo),
    CSint_NSU_Tef               VARCHAR(12),
    CSint_PDV                   VARCHAR(10),
    CSint_Status_Tef            CHAR(1),
    CSint_Status_Adm            CHAR(1),
    CSint_Tipo_Plano            CHAR(2) REFERENCES CNC_TIPO_PLANO (TP_Codigo),
    CSint_Info_Transacao        VARCHAR(60),
    CSint_Valor_Tef             NUMERIC(15,2),
    CSint_Valor_Admin           NUMERIC(15,2),
    CSint_Valor_Loja            NUMERIC(15,2),
    CSint_Numero_Parcelas       INTEGER NOT NULL DEFAULT 1,
    CSint_Data_Contabil         DATE,
    CSint_Codigo_Autorizacao    VARCHAR(10),
    CSint_Codigo_Resposta       VARCHAR(3) REFERENCES CNC_CODIGO_RESPOSTA (CR_Codigo),
    CSint_Codigo_Operacao       VARCHAR(10),
    CSint_Tipo_Captura          CHAR(2) REFERENCES CNC_TIPO_CAPTURA (tc_codigo),
    CSint_Conc_Admin_Mov_Vendas CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    CSint_Conc_Admin_Mov_Financ CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    CSint_Conc_Admin_Mov_Banco  CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    CSint_Conc_Admin_Evt_Fut    CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    CSint_Conc_Loja_Tef         CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    CSint_Status_DV_Taxa        CHAR(1) CHECK (CSint_Status_DV_Taxa = 'X'),
    CSint_Status_DV_Valor       CHAR(1) CHECK (CSint_Status_DV_Valor = 'X'),
    CSint_Status_DV_Pag         CHAR(1) CHECK (CSint_Status_DV_Pag = 'X'),
    CSint_AProc_Origem_Vendas   INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id),
    CSint_AProc_Origem_Financ   INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id),
    CSint_AProc_Origem_Banco    INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id),
    CSint_AProc_Origem_Evt_Fut  INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id),
    CSint_AProc_Origem_Tef      INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id),
    CSint_AProc_Origem_Loja     INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id),
    Conc_Data_Lote              DATETIME,
    CSint_Data_Prev_Pag         DATE,
    CSint_Flag_Exportado        INTEGER
);
CREATE UNIQUE INDEX UX_CNC_CONCIL_TRANSACAO_CHAVE ON CNC_CONCIL_TRANSACAO (Adm_Codigo_Admin, Conc_NSU_Admin, Conc_Data_Transacao);
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_DATA ON CNC_CONCIL_TRANSACAO (Conc_Data_Transacao);
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_ADM_DATA ON CNC_CONCIL_TRANSACAO (Adm_Codigo_Admin, Conc_Data_Transacao);
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_LOJA_DATA ON CNC_CONCIL_TRANSACAO (Loj_Numero_Loja, Conc_Data_Transacao);
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_CONTABIL ON CNC_CONCIL_TRANSACAO (CSint_Data_Contabil);
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_LOJA_CONTABIL ON CNC_CONCIL_TRANSACAO (Loj_Numero_Loja, CSint_Data_Contabil);
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_ADM_CONTABIL ON CNC_CONCIL_TRANSACAO (Adm_Codigo_Admin, CSint_Data_Contabil);
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_PREV_PAG ON CNC_CONCIL_TRANSACAO (CSint_Data_Prev_Pag);
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_NSU ON CNC_CONCIL_TRANSACAO (Conc_NSU_Admin);
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_NSU_TEF ON CNC_CONCIL_TRANSACAO (CSint_NSU_Tef);
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_LOTE ON CNC_CONCIL_TRANSACAO
    (Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, Conc_Data_Lote);

-- The administrator's detail record of a transaction (0 or 1): sales summary (RV) it was
-- paid under, terminal data, modality and values beside the main ones.
CREATE TABLE CNC_CONCIL_DETALHE (
    Conc_Id                     INTEGER NOT NULL PRIMARY KEY REFERENCES CNC_CONCIL_TRANSACAO (Conc_Id) ON DELETE CASCADE,
    CDet_Modo_Entrada           CHAR(3),
    CDet_Cod_Processamento      VARCHAR(6),
    InstF_Codigo_Inst_Financ    VARCHAR(4),
    CDet_Tipo_Trans             CHAR(2),
    CDet_Numero_Convenio        VARCHAR(20),
    CDet_Numero_Cupom           VARCHAR(20),
    CDet_Numero_RV              VARCHAR(12),
    CDet_Data_RV                DATE,
    CDet_Data_Pag_RV            DATE,
    CDet_Autenticacao           VARCHAR(20),
    CDet_Validade_Cartao        CHAR(4),
    CDet_Valor_Saque            NUMERIC(15,2),
    CDet_Valor_Nominal          NUMERIC(15,2),
    CDet_Valor_Desconto         NUMERIC(15,2),
    CDet_Valor_Acrescimo        NUMERIC(15,2),
    CDet_Codigo_Moeda           VARCHAR(3),
    CDet_Taxa_Servico           NUMERIC(9,2),
    CDet_Estabelecimento        VARCHAR(20),
    CDet_Cod_Estabelecimento    VARCHAR(20),
    CDet_Data_Terminal          DATETIME,
    CDet_Ident_Terminal         VARCHAR(20),
    CDet_NSU_Terminal           VARCHAR(12),
    CDet_Maquineta              VARCHAR(20),
    CDet_NSU_Canc               VARCHAR(12),
    CDet_Tempo_Resp             INTEGER,
    CDet_Numero_Sondas          INTEGER,
    CDet_Operador_PDV           VARCHAR(20),
    CDet_Operador_Elim_Pend     VARCHAR(20),
    CDet_Data_Elim_Pend         DATETIME,
    CDet_Modalidade_Pagto       CHAR(2) REFERENCES CNC_MODALIDADE (Mod_Codigo)
);
CREATE INDEX IX_CNC_CONCIL_DETALHE_RV ON CNC_CONCIL_DETALHE (CDet_Numero_RV, CDet_Data_RV);
CREATE INDEX IX_CNC_CONCIL_DETALHE_PAG_RV ON CNC_CONCIL_DETALHE (CDet_Data_Pag_RV);
CREATE INDEX IX_CNC_CONCIL_DETALHE_MAQUINETA ON CNC_CONCIL_DETALHE (CDet_Maquineta);

-- The parcels of a transaction, numbered from 1: one for a single payment, one per
-- instalment on the instalment plan. Each has its own value, dates and financial and bank
-- statuses; CParc_Data_Contabil is the date the administrator pays it, CParc_Data_Prev_Pag
-- the date the store expects it.
CREATE TABLE CNC_CONCIL_PARCELA (
    Conc_Id                     INTEGER NOT NULL REFERENCES CNC_CONCIL_TRANSACAO (Conc_Id) ON DELETE CASCADE,
    CParc_Numero_Parcela        INTEGER NOT NULL CHECK (CParc_Numero_Parcela >= 1),
    CParc_Data_Contabil         DATE,
    CParc_Valor_Parcela         NUMERIC(15,2) NOT NULL,
    CParc_Valor_Liquido         NUMERIC(15,2),
    CParc_Conc_Admin_Mov_Financ CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    CParc_Conc_Admin_Mov_Banco  CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    CParc_Data_RV               DATE,
    CParc_Flag_Exportado        INTEGER,
    CParc_AProc_Origem_Banco    INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id),
    CParc_AProc_Origem_Financ   INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id),
    CParc_Status_DV_Pag         CHAR(1) CHECK (CParc_Status_DV_Pag = 'X'),
    CParc_Data_Prev_Pag         DATE,
    PRIMARY KEY (Conc_Id, CParc_Numero_Parcela)
);
CREATE INDEX IX_CNC_CONCIL_PARCELA_PREV_PAG ON CNC_CONCIL_PARCELA (CParc_Data_Prev_Pag);
CREATE INDEX IX_CNC_CONCIL_PARCELA_CONTABIL ON CNC_CONCIL_PARCELA (CParc_Data_Contabil);

-- The payment modalities of a transaction paid in more than one way, with the value of
-- each. A transaction paid one way carries its modality in the detail record instead.
CREATE TABLE CNC_CONCIL_MODALIDADE (
    Conc_Id                     INTEGER NOT NULL REFERENCES CNC_CONCIL_TRANSACAO (Conc_Id) ON DELETE CASCADE,
    Mod_Codigo                  CHAR(2) NOT NULL REFERENCES CNC_MODALIDADE (Mod_Codigo),
    CMod_Valor_Loja             NUMERIC(15,2) NOT NULL,
    PRIMARY KEY (Conc_Id, Mod_Codigo)
);

-- A lot: the transactions of one administrator, store, product and capture type on one
-- lot date, with the total the store reported for it (in the store file
-- CLote_AProc_Origem_Loja) and the total the administrator paid. A transaction belongs to
-- the lot whose five values it carries (Conc_Data_Lote on the lot's day).
CREATE TABLE CNC_CONCIL_LOTE (
    Adm_Codigo_Admin            VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    Loj_Numero_Loja             INTEGER NOT NULL REFERENCES CNC_LOJA (Loj_Numero_Loja),
    Prod_Codigo                 VARCHAR(2) NOT NULL REFERENCES CNC_PRODUTO (Prod_Codigo),
    CLote_Tipo_Captura          CHAR(2) NOT NULL REFERENCES CNC_TIPO_CAPTURA (tc_codigo),
    CLote_Data_Lote             DATE NOT NULL,
    CLote_Valor_Loja            NUMERIC(15,2) NOT NULL DEFAULT 0,
    CLote_Valor_Admin           NUMERIC(15,2) NOT NULL DEFAULT 0,
    CLote_AProc_Origem_Loja     INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id),
    PRIMARY KEY (Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, CLote_Tipo_Captura, CLote_Data_Lote)
);
CREATE INDEX IX_CNC_CONCIL_LOTE_DATA ON CNC_CONCIL_LOTE (CLote_Data_Lote);

-- The transactions, or parcels of transactions, that an exported file carried
-- (CParc_Numero_Parcela 0: the whole transaction). The transaction's export mask
-- (CSint_Flag_Exportado) keeps one bit per exporter that exported it.
CREATE TABLE CNC_AEXP_TRANSACAO (
    ArqS_Nome_Exportacao        VARCHAR(25) NOT NULL,
    AExp_Sequencial             INTEGER NOT NULL,
    Conc_Id                     INTEGER NOT NULL REFERENCES CNC_CONCIL_TRANSACAO (Conc_Id) ON DELETE CASCADE,
    CParc_Numero_Parcela        INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (ArqS_Nome_Exportacao, AExp_Sequencial, Conc_Id, CParc_Numero_Parcela),
    FOREIGN KEY (ArqS_Nome_Exportacao, AExp_Sequencial)
        REFERENCES CNC_Arquivos_Exportados (ArqS_Nome_Exportacao, AExp_Sequencial) ON DELETE CASCADE
);
CREATE INDEX IX_CNC_AEXP_TRANSACAO_CONC ON CNC_AEXP_TRANSACAO (Conc_Id);
