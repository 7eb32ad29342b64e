-- Anticipations of receivables that the administrators performed: a summary (RV) whose
-- payment, due on Ant_Data_Vencimento, was made earlier, on Ant_Data_Pagamento, as its
-- identifier file says (Ant_Codigo_Identificador). The gross value of the summary less the
-- administrator's fee (Ant_Desconto_Taxa_Adm) and the anticipation's own discount
-- (Ant_Desconto_Antecipacao) is what was paid (Ant_Valor_Liquido).
CREATE TABLE CNC_ANTECIPACAO (
    Ant_Id                      INTEGER NOT NULL PRIMARY KEY,
    Adm_Codigo_Admin            VARCHAR(2) NOT NULL REFERENCES CNC_Administradora (Adm_Codigo_Admin),
    Loj_Numero_Loja             INTEGER NOT NULL REFERENCES CNC_LOJA (Loj_Numero_Loja),
    Prod_Codigo                 VARCHAR(2) REFERENCES CNC_PRODUTO (Prod_Codigo),
    Ant_Numero_RV               VARCHAR(12) NOT NULL,
    Ant_Codigo_Identificador    VARCHAR(20) NOT NULL,
    Ant_Data_Vencimento         DATE NOT NULL,
    Ant_Data_Pagamento          DATE NOT NULL,
    Ant_Valor_Bruto             NUMERIC(15,2) NOT NULL DEFAULT 0,
    Ant_Desconto_Taxa_Adm       NUMERIC(15,2) NOT NULL DEFAULT 0,
    Ant_Desconto_Antecipacao    NUMERIC(15,2) NOT NULL DEFAULT 0,
    Ant_Valor_Liquido           NUMERIC(15,2) NOT NULL DEFAULT 0,
    Ant_AProc_Origem            INTEGER REFERENCES CNC_ARQUIVOS_PROCESSADOS (AProc_Id)
);
CREATE UNIQUE INDEX UX_CNC_ANTECIPACAO_CHAVE ON CNC_ANTECIPACAO (Adm_Codigo_Admin, Ant_Numero_RV, Ant_Data_Vencimento, Loj_Numero_Loja);
CREATE INDEX IX_CNC_ANTECIPACAO_PAGAMENTO ON CNC_ANTECIPACAO (Ant_Data_Pagamento);
CREATE INDEX IX_CNC_ANTECIPACAO_LOJA ON CNC_ANTECIPACAO (Loj_Numero_Loja, Ant_Data_Pagamento);
-- The pending-reconciliation report reads the open sales of a year by their movement day.
CREATE INDEX IX_CNC_CONCIL_TRANSACAO_MV_DATA ON CNC_CONCIL_TRANSACAO (CSint_Conc_Admin_Mov_Vendas, Conc_Data_Transacao);
