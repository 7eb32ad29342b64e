-- Receivables: the administrators' forecasts of payment (one row per operation summary
-- (RO/RV) and instalment), the receipts on the bank accounts, and the administrators'
-- adjustments.

-- A forecast: what an administrator announced it will pay a store for one summary (RO)
-- and instalment (PRec_Numero_Parcela 0: single payment), on PRec_Data_Pag; the money
-- arrived on PRec_Data_Pag_Real when that date is given. Its key is administrator, RO
-- number, RO date, payment date and store. Statuses: MF PRec_Conc_Admin_Mov_Financ, MB
-- PRec_Concil_Bancaria. The transactions of the summary carry its number and dates in
-- their detail record (CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV) or parcels.
CREATE TABLE CNC_PREVISAO_RECEBIMENTO (
    PRec_Id                     INTEGER NOT NULL PRIMARY KEY,
    Adm_Codigo_Admin            VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    PRec_Numero_RO              VARCHAR(12) NOT NULL,
    PRec_Data_RO                DATE NOT NULL,
    PRec_Data_Pag               DATE NOT NULL,
    Loj_Numero_Loja             INTEGER NOT NULL REFERENCES CNC_LOJA (Loj_Numero_Loja),
    Prod_Codigo                 VARCHAR(2) REFERENCES CNC_PRODUTO (Prod_Codigo),
    PRec_Numero_Parcela         INTEGER NOT NULL DEFAULT 0,
    PRec_Numero_Parcelas        INTEGER NOT NULL DEFAULT 0,
    PRec_Data_Pag_Real          DATE,
    PRec_Data_Envio_Banco       DATE,
    PRec_Banco                  INTEGER,
    PRec_Agencia                VARCHAR(10),
    PRec_Conta_Corrente         VARCHAR(15),
    PRec_Qtd_CV_Aceito          INTEGER NOT NULL DEFAULT 0,
    PRec_Qtd_CV_Rejeitado       INTEGER NOT NULL DEFAULT 0,
    PRec_Valor_Bruto            NUMERIC(15,2) NOT NULL DEFAULT 0,
    PRec_Valor_Rejeitado        NUMERIC(15,2) NOT NULL DEFAULT 0,
    PRec_Valor_Liquido          NUMERIC(15,2) NOT NULL DEFAULT 0,
    PRec_Valor_Comissao         NUMERIC(15,2) NOT NULL DEFAULT 0,
    PRec_Valor_Previsto         NUMERIC(15,2) NOT NULL DEFAULT 0,
    PRec_Valor_Ajustado         NUMERIC(15,2) NOT NULL DEFAULT 0,
    PRec_Valor_Encargos         NUMERIC(15,2) NOT NULL DEFAULT 0,
    PRec_Valor_Credito          NUMERIC(15,2) NOT NULL DEFAULT 0,
    PRec_Valor_Depositado       NUMERIC(15,2) NOT NULL DEFAULT 0,
    PRec_Conc_Admin_Mov_Financ  CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    PRec_Concil_Bancaria        CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    PRec_AProc_Origem_Financ    INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id)
);
CREATE UNIQUE INDEX UX_CNC_PREVISAO_RECEBIMENTO_CHAVE ON CNC_PREVISAO_RECEBIMENTO
    (Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, Loj_Numero_Loja);
CREATE INDEX IX_CNC_PREVISAO_RECEBIMENTO_ADM_RO ON CNC_PREVISAO_RECEBIMENTO (Adm_Codigo_Admin, PRec_Data_RO);
CREATE INDEX IX_CNC_PREVISAO_RECEBIMENTO_DATA_RO ON CNC_PREVISAO_RECEBIMENTO (PRec_Data_RO);
CREATE INDEX IX_CNC_PREVISAO_RECEBIMENTO_PAG ON CNC_PREVISAO_RECEBIMENTO (PRec_Data_Pag);
CREATE INDEX IX_CNC_PREVISAO_RECEBIMENTO_PAG_REAL ON CNC_PREVISAO_RECEBIMENTO (PRec_Data_Pag_Real);
CREATE INDEX IX_CNC_PREVISAO_RECEBIMENTO_LOJA_PAG ON CNC_PREVISAO_RECEBIMENTO (Loj_Numero_Loja, PRec_Data_Pag);

-- A receipt: the credit an administrator made to a store's account in one bank on one
-- day. It settles the forecasts of that administrator, store and bank paid that day. MB
-- status Rec_Concil_Bancaria.
CREATE TABLE CNC_RECEBIMENTO (
    Adm_Codigo_Admin            VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    Loj_Numero_Loja             INTEGER NOT NULL REFERENCES CNC_LOJA (Loj_Numero_Loja),
    Rec_Data_Pag                DATE NOT NULL,
    Rec_Banco                   INTEGER NOT NULL,
    Rec_Agencia                 VARCHAR(10),
    Rec_Conta_Corrente          VARCHAR(15),
    Rec_Valor_Credito           NUMERIC(15,2) NOT NULL DEFAULT 0,
    Rec_Info_Recebimento        VARCHAR(60),
    Rec_Concil_Bancaria         CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    Rec_AProc_Origem_Banco      INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id),
    PRIMARY KEY (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco)
);
CREATE INDEX IX_CNC_RECEBIMENTO_PAG ON CNC_RECEBIMENTO (Rec_Data_Pag);
CREATE INDEX IX_CNC_RECEBIMENTO_LOJA ON CNC_RECEBIMENTO (Loj_Numero_Loja, Rec_Data_Pag);

-- An adjustment (debit or credit) an administrator made in the payment of a summary
-- (Aj_Numero_RV, Aj_Data_Ajuste = the forecast's RO number and date; PRec_Data_Pag its
-- forecast payment date; Aj_Data_Pagamento the day it was paid, earlier when
-- anticipated). Its key is administrator, RV number, adjustment date, payment date, store
-- and identifier. The reason (Mot_Codigo) gives its type. MF status
-- Aj_Conc_Admin_Mov_Financ. Conc_NSU_Admin, Conc_Data_Transacao, Aj_Num_Cartao,
-- Aj_RV_Original and Aj_Loja_Original describe the sale it refers to, as the
-- administrator wrote them.
CREATE TABLE CNC_AJUSTES (
    Aj_Id                       INTEGER NOT NULL PRIMARY KEY,
    Adm_Codigo_Admin            VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    Aj_Numero_RV                VARCHAR(12) NOT NULL,
    Aj_Data_Ajuste              DATETIME NOT NULL,
    PRec_Data_Pag               DATE NOT NULL,
    Loj_Numero_Loja             INTEGER NOT NULL REFERENCES CNC_LOJA (Loj_Numero_Loja),
    Aj_Identificador            VARCHAR(20) NOT NULL,
    Aj_Data_Pagamento           DATE NOT NULL,
    Aj_Valor_Ajuste             NUMERIC(15,2) NOT NULL,
    Mot_Codigo                  VARCHAR(20),
    Prod_Codigo                 VARCHAR(2) REFERENCES CNC_PRODUTO (Prod_Codigo),
    Aj_Conc_Admin_Mov_Financ    CHAR(2) REFERENCES CNC_STATUS_CONCILIACAO (SC_Codigo),
    Aj_Flag_Exportado           INTEGER,
    Aj_Loja_Original            INTEGER REFERENCES CNC_LOJA (Loj_Numero_Loja),
    Conc_NSU_Admin              VARCHAR(20),
    Conc_Data_Transacao         DATETIME,
    Aj_RV_Original              VARCHAR(12),
    Aj_Num_Cartao               VARCHAR(40),
    Aj_Data_Carta               DATE,
    Aj_Mes_Referencia           VARCHAR(7),
    Aj_Num_Referencia           VARCHAR(20),
    Aj_AProc_Origem             INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id),
    FOREIGN KEY (Adm_Codigo_Admin, Mot_Codigo) REFERENCES CNC_MOTIVO_AJUSTE (Adm_Codigo_Admin, Mot_Codigo)
);
CREATE UNIQUE INDEX UX_CNC_AJUSTES_CHAVE ON CNC_AJUSTES
    (Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador);
CREATE INDEX IX_CNC_AJUSTES_DATA ON CNC_AJUSTES (Aj_Data_Ajuste);
CREATE INDEX IX_CNC_AJUSTES_ADM_DATA ON CNC_AJUSTES (Adm_Codigo_Admin, Aj_Data_Ajuste);
CREATE INDEX IX_CNC_AJUSTES_PAGAMENTO ON CNC_AJUSTES (Aj_Data_Pagamento);
CREATE INDEX IX_CNC_AJUSTES_LOJA_DATA ON CNC_AJUSTES (Loj_Numero_Loja, Aj_Data_Ajuste);
CREATE INDEX IX_CNC_AJUSTES_PREVISAO ON CNC_AJUSTES (Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Data_Pag);

-- The adjustments an exported file carried.
CREATE TABLE CNC_AEXP_AJUSTE (
    ArqS_Nome_Exportacao        VARCHAR(25) NOT NULL,
    AExp_Sequencial             INTEGER NOT NULL,
    Aj_Id                       INTEGER NOT NULL REFERENCES CNC_AJUSTES (Aj_Id) ON DELETE CASCADE,
    PRIMARY KEY (ArqS_Nome_Exportacao, AExp_Sequencial, Aj_Id),
    FOREIGN KEY (ArqS_Nome_Exportacao, AExp_Sequencial)
        REFERENCES CNC_Arquivos_Exportados (ArqS_Nome_Exportacao, AExp_Sequencial) ON DELETE CASCADE
);
CREATE INDEX IX_CNC_AEXP_AJUSTE_AJ ON CNC_AEXP_AJUSTE (Aj_Id);
