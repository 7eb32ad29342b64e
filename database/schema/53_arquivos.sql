-- File processing: the input files the processors read (with what they discarded and the
-- errors they met), the files the exporters wrote (with the transactions and adjustments
-- each carried), the scheduled processor runs, the expected files that did not arrive,
-- and the clean-up of old rows.

-- One processed input file. AProc_Id is the id the movements keep of the file they came
-- in; the five key columns name the file in the forms.
CREATE TABLE CNC_ARQUIVOS_PROCESSADOS (
    AProc_Id                    INTEGER NOT NULL PRIMARY KEY,
    Or_Codigo                   VARCHAR(2) NOT NULL REFERENCES CNC_ORIGEM_ARQUIVO (Or_Codigo),
    Loj_Numero_Loja             INTEGER NOT NULL REFERENCES CNC_LOJA (Loj_Numero_Loja),
    AProc_Data_Movimento        DATETIME NOT NULL,
    AProc_Num_Seq_Arquivo       INTEGER NOT NULL,
    AProc_Num_Seq_Proc          INTEGER NOT NULL,
    AProc_Nome_Arquivo          VARCHAR(80) NOT NULL,
    AProc_Data_Entrada          DATETIME NOT NULL,
    AProc_Qtd_Registros_Proc    INTEGER NOT NULL DEFAULT 0,
    AProc_Qtd_Registros_Descart INTEGER NOT NULL DEFAULT 0,
    Aproc_Ind_Status            CHAR(1) REFERENCES CNC_STATUS_ARQUIVO (Aproc_Ind_Status)
);
CREATE UNIQUE INDEX UX_CNC_ARQUIVOS_PROCESSADOS_CHAVE ON CNC_ARQUIVOS_PROCESSADOS
    (Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento, AProc_Num_Seq_Arquivo, AProc_Num_Seq_Proc);
CREATE INDEX IX_CNC_ARQUIVOS_PROCESSADOS_MOV ON CNC_ARQUIVOS_PROCESSADOS (AProc_Data_Movimento);
CREATE INDEX IX_CNC_ARQUIVOS_PROCESSADOS_ORIGEM ON CNC_ARQUIVOS_PROCESSADOS (Or_Codigo, AProc_Data_Movimento);
CREATE INDEX IX_CNC_ARQUIVOS_PROCESSADOS_LOJA ON CNC_ARQUIVOS_PROCESSADOS (Loj_Numero_Loja, AProc_Data_Movimento);

-- What a processor discarded, one table per kind of record, numbered within the file. The
-- codes are kept as the file gave them (a record may be discarded for an unknown code), so
-- they refer to no register; the views join the names where they exist.
CREATE TABLE CNC_DESC_CONCIL (
    AProc_Id                    INTEGER NOT NULL REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id) ON DELETE CASCADE,
    DConc_Sequencial            INTEGER NOT NULL,
    DConc_Data_Ocorrencia       DATETIME NOT NULL,
    DConc_Ocorrencia            VARCHAR(200) NOT NULL,
    Conc_NSU_Admin              VARCHAR(20),
    Adm_Codigo_Admin            VARCHAR(2),
    Conc_Data_Transacao         DATETIME,
    Loj_Numero_Loja_Concil      INTEGER,
    CSint_Info_Transacao        VARCHAR(60),
    CSint_Valor_Tef             NUMERIC(15,2),
    CSint_Valor_Admin           NUMERIC(15,2),
    CSint_Valor_Loja            NUMERIC(15,2),
    CSint_Numero_Parcelas       INTEGER,
    CSint_Data_Contabil         DATE,
    CSint_Tipo_Captura          CHAR(2),
    Prod_Codigo                 VARCHAR(2),
    CSint_Status_Tef            CHAR(1),
    CSint_Status_Adm            CHAR(1),
    CSint_Tipo_Plano            CHAR(2),
    CDet_Cod_Estabelecimento    VARCHAR(20),
    CDet_Maquineta              VARCHAR(20),
    CDet_Numero_RV              VARCHAR(12),
    CDet_Data_RV                DATE,
    CDet_Data_Pag_RV            DATE,
    CDet_Validade_Cartao        CHAR(4),
    PRIMARY KEY (AProc_Id, DConc_Sequencial)
);
CREATE INDEX IX_CNC_DESC_CONCIL_TRANS ON CNC_DESC_CONCIL (Conc_Data_Transacao);

CREATE TABLE CNC_DESC_PREVISAO (
    AProc_Id                    INTEGER NOT NULL REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id) ON DELETE CASCADE,
    DPRec_Sequencial            INTEGER NOT NULL,
    DPRec_Data_Ocorrencia       DATETIME NOT NULL,
    DPRec_Ocorrencia            VARCHAR(200) NOT NULL,
    Adm_Codigo_Admin            VARCHAR(2),
    Loj_Numero_Loja_PRec        INTEGER,
    PRec_Numero_RO              VARCHAR(12),
    PRec_Data_RO                DATE,
    PRec_Data_Pag               DATE,
    PRec_Data_Pag_Real          DATE,
    PRec_Numero_Parcela         INTEGER,
    PRec_Numero_Parcelas        INTEGER,
    PRec_Valor_Bruto            NUMERIC(15,2),
    PRec_Valor_Comissao         NUMERIC(15,2),
    PRec_Valor_Previsto         NUMERIC(15,2),
    PRec_Valor_Credito          NUMERIC(15,2),
    PRec_Valor_Encargos         NUMERIC(15,2),
    PRIMARY KEY (AProc_Id, DPRec_Sequencial)
);
CREATE INDEX IX_CNC_DESC_PREVISAO_RO ON CNC_DESC_PREVISAO (PRec_Data_RO);
CREATE INDEX IX_CNC_DESC_PREVISAO_PAG ON CNC_DESC_PREVISAO (PRec_Data_Pag);

CREATE TABLE CNC_DESC_AJUSTES (
    AProc_Id                    INTEGER NOT NULL REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id) ON DELETE CASCADE,
    DAj_Sequencial              INTEGER NOT NULL,
    DAj_Data_Ocorrencia         DATETIME NOT NULL,
    DAj_Ocorrencia              VARCHAR(200) NOT NULL,
    Adm_Codigo_Admin            VARCHAR(2),
    Loj_Numero_Loja_Aj          INTEGER,
    Aj_Numero_RV                VARCHAR(12),
    Aj_Data_Ajuste              DATETIME,
    PRec_Data_Pag               DATE,
    Aj_Identificador            VARCHAR(20),
    Conc_NSU_Admin              VARCHAR(20),
    Conc_Data_Transacao         DATETIME,
    Aj_RV_Original              VARCHAR(12),
    Aj_Valor_Ajuste             NUMERIC(15,2),
    Aj_Data_Carta               DATE,
    Aj_Mes_Referencia           VARCHAR(7),
    Aj_Num_Referencia           VARCHAR(20),
    Aj_Num_Cartao               VARCHAR(40),
    Mot_Codigo                  VARCHAR(20),
    Prod_Codigo                 VARCHAR(2),
    PRIMARY KEY (AProc_Id, DAj_Sequencial)
);
CREATE INDEX IX_CNC_DESC_AJUSTES_DATA ON CNC_DESC_AJUSTES (Aj_Data_Ajuste);
CREATE INDEX IX_CNC_DESC_AJUSTES_PAG ON CNC_DESC_AJUSTES (PRec_Data_Pag);

CREATE TABLE CNC_DESC_RECEBIMENTO (
    AProc_Id                    INTEGER NOT NULL REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id) ON DELETE CASCADE,
    DRec_Sequencial             INTEGER NOT NULL,
    DRec_Data_Ocorrencia        DATETIME NOT NULL,
    DRec_Ocorrencia             VARCHAR(200) NOT NULL,
    Adm_Codigo_Admin            VARCHAR(2),
    Loj_Numero_Loja_Rec         INTEGER,
    Rec_Data_Pag                DATE,
    Rec_Banco                   INTEGER,
    Rec_Agencia                 VARCHAR(10),
    Rec_Conta_Corrente          VARCHAR(15),
    Rec_Valor_Credito           NUMERIC(15,2),
    Rec_Info_Recebimento        VARCHAR(60),
    PRIMARY KEY (AProc_Id, DRec_Sequencial)
);
CREATE INDEX IX_CNC_DESC_RECEBIMENTO_PAG ON CNC_DESC_RECEBIMENTO (Rec_Data_Pag);

-- Errors a processor met in a file that are not about one record.
CREATE TABLE CNC_ERROS_GENERICOS (
    AProc_Id                    INTEGER NOT NULL REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id) ON DELETE CASCADE,
    EGen_Sequencial             INTEGER NOT NULL,
    EGen_Data_Ocorrencia        DATETIME NOT NULL,
    EGen_Ocorrencia             VARCHAR(200),
    PRIMARY KEY (AProc_Id, EGen_Sequencial)
);

-- Expected files that did not arrive, stored for the report of the missing-files list
-- (origin and store by name, as the list shows them).
CREATE TABLE CNC_AUX_ARQUIVOS_NAO_PROC (
    Aux_Sequencial              INTEGER NOT NULL PRIMARY KEY,
    Aux_Origem                  VARCHAR(40) NOT NULL,
    Aux_Loja                    VARCHAR(40),
    Aux_Data                    DATETIME NOT NULL,
    Data_Hora_Incl              DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

-- Files an exporter wrote, numbered per exporter; written by the exporters.
CREATE TABLE CNC_Arquivos_Exportados (
    ArqS_Nome_Exportacao        VARCHAR(25) NOT NULL REFERENCES CNC_ARQUIVOS_SAIDA (ArqS_Nome_Exportacao),
    AExp_Sequencial             INTEGER NOT NULL,
    AExp_Nome_Arquivo           VARCHAR(80) NOT NULL,
    AExp_Data_Exportacao        DATETIME NOT NULL,
    AExp_Data_Lancamento        DATETIME,
    AExp_Data_Mov_Inicial       DATE,
    AExp_Data_Mov_Final         DATE,
    Usu_Nome_Usuario            VARCHAR(20),
    AExp_Flag_Resposta          VARCHAR(2),
    AExp_Numero_Registros       INTEGER NOT NULL DEFAULT 0,
    AExp_Numero_Registros_Ac    INTEGER,
    AExp_Total_Documentos       INTEGER,
    AExp_Total_Documentos_Ac    INTEGER,
    AExp_Total_Valor            NUMERIC(15,2),
    AExp_Total_Valor_Ac         NUMERIC(15,2),
    PRIMARY KEY (ArqS_Nome_Exportacao, AExp_Sequencial)
);
CREATE INDEX IX_CNC_Arquivos_Exportados_DATA ON CNC_Arquivos_Exportados (AExp_Data_Exportacao);

-- Processor runs scheduled from the input interfaces; the outside scheduler sets them
-- running and finished.
CREATE TABLE CNC_EXEC_PROC (
    Or_Seq                      INTEGER NOT NULL PRIMARY KEY,
    Or_Codigo                   VARCHAR(2) NOT NULL REFERENCES CNC_ORIGEM_ARQUIVO (Or_Codigo),
    Atv_Data_Inc                DATETIME NOT NULL,
    Atv_Data_Atv                DATETIME NOT NULL,
    Atv_Status                  INTEGER NOT NULL DEFAULT 0 REFERENCES CNC_STATUS_EXEC_PROC (Sts_Codigo),
    Usuario_Altr                VARCHAR(20),
    Data_Hora_Altr              DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);
CREATE INDEX IX_CNC_EXEC_PROC_ATV ON CNC_EXEC_PROC (Atv_Data_Atv);

-- Clean-up of old rows: a definition (LIMPEZA_BASE) lists the tables it empties
-- (TABELA_LIMPEZA); its runs (LOG_LIMPEZA), the run of each table (LOG_LIMPEZA_TABELA)
-- and a trace of the steps (TRACE_LIMPEZA) are written by the clean-up job. The column
-- names are those the clean-up inquiry selects unqualified: the definitions hold none of
-- the log's names.
CREATE TABLE LIMPEZA_BASE (
    ID_LIMPEZA                  INTEGER NOT NULL PRIMARY KEY,
    DESCRICAO_LIMPEZA           VARCHAR(100) NOT NULL
);

CREATE TABLE TABELA_LIMPEZA (
    ID_LIMPEZA                  INTEGER NOT NULL REFERENCES LIMPEZA_BASE (ID_LIMPEZA),
    SEQ                         INTEGER NOT NULL,
    IND_ATIVO                   CHAR(1) NOT NULL DEFAULT 'S' CHECK (IND_ATIVO IN ('S', 'N')),
    TIPO                        VARCHAR(10),
    OBJETO                      VARCHAR(60) NOT NULL,
    INDICE                      VARCHAR(60),
    FILTRO                      VARCHAR(400),
    QTD_MAX_REG                 INTEGER,
    QTD_DIAS_MANTER             INTEGER,
    PRIMARY KEY (ID_LIMPEZA, SEQ)
);

CREATE TABLE LOG_LIMPEZA (
    SEQ_LOG                     INTEGER NOT NULL,
    ID_LIMPEZA                  INTEGER NOT NULL REFERENCES LIMPEZA_BASE (ID_LIMPEZA),
    INICIO_EXEC                 DATETIME NOT NULL,
    FIM_EXEC                    DATETIME,
    STATUS                      VARCHAR(10),
    MENSAGEM                    VARCHAR(400),
    PRIMARY KEY (SEQ_LOG, ID_LIMPEZA)
);
CREATE INDEX IX_LOG_LIMPEZA_INICIO ON LOG_LIMPEZA (INICIO_EXEC);

CREATE TABLE LOG_LIMPEZA_TABELA (
    SEQ_LOG                     INTEGER NOT NULL,
    ID_LIMPEZA                  INTEGER NOT NULL,
    SEQ                         INTEGER NOT NULL,
    INICIO_EXEC                 DATETIME NOT NULL,
    FIM_EXEC                    DATETIME,
    INICIO_DELETED              DATETIME,
    FIM_DELETED                 DATETIME,
    QTD_REG_DELETED             INTEGER,
    STATUS                      VARCHAR(10),
    MENSAGEM                    VARCHAR(400),
    PRIMARY KEY (SEQ_LOG, ID_LIMPEZA, SEQ),
    FOREIGN KEY (SEQ_LOG, ID_LIMPEZA) REFERENCES LOG_LIMPEZA (SEQ_LOG, ID_LIMPEZA),
    FOREIGN KEY (ID_LIMPEZA, SEQ) REFERENCES TABELA_LIMPEZA (ID_LIMPEZA, SEQ)
);
CREATE INDEX IX_LOG_LIMPEZA_TABELA_INICIO ON LOG_LIMPEZA_TABELA (INICIO_EXEC);

CREATE TABLE TRACE_LIMPEZA (
    SEQ_LOG                     INTEGER NOT NULL,
    ID_LIMPEZA                  INTEGER NOT NULL,
    SEQ                         INTEGER NOT NULL,
    INICIO                      DATETIME NOT NULL,
    FIM                         DATETIME,
    FUNCAO                      VARCHAR(60),
    MENSAGEM                    VARCHAR(400),
    PRIMARY KEY (SEQ_LOG, ID_LIMPEZA, SEQ, INICIO)
);
