-- The administrator's summaries (RV) that each sale's parcels are paid under, as far as the
-- sale says: its store, administrator and summary number, and the summary date its detail
-- gives (a parcel may give its own). Only a sale with a detail that names a summary has a
-- row. The store's receivables find a summary's sales through it and read their parcels where
-- they are kept: a parcel's payment day and summary date, which place it in one summary of
-- the sale's, and its values are never copied, so that no write of a parcel writes here.
--
-- A sale's row is made again from the sale and its detail whenever either is written in what
-- the row holds: a row rewritten as it was, a REPLACE (which removes the row it takes the
-- place of without its delete triggers) and a cascade leave it as a fresh count makes it. A
-- row left behind by a sale removed without its detail names a sale that is no longer there,
-- and the receivables read each sale's parcels through the sale.
DROP TRIGGER TR_CNC_PREVISAO_RECEBIMENTO_RESUMO_I;
DROP TRIGGER TR_CNC_PREVISAO_RECEBIMENTO_RESUMO_D;
DROP TRIGGER TR_CNC_PREVISAO_RECEBIMENTO_RESUMO_U;
DROP TRIGGER TR_CNC_CONCIL_PARCELA_RESUMO_I;
DROP TRIGGER TR_CNC_CONCIL_PARCELA_RESUMO_D;
DROP TRIGGER TR_CNC_CONCIL_PARCELA_RESUMO_U;
DROP TRIGGER TR_CNC_CONCIL_DETALHE_RESUMO_I;
DROP TRIGGER TR_CNC_CONCIL_DETALHE_RESUMO_D;
DROP TRIGGER TR_CNC_CONCIL_DETALHE_RESUMO_U;
DROP TRIGGER TR_CNC_CONCIL_TRANSACAO_RESUMO_I;
DROP TRIGGER TR_CNC_CONCIL_TRANSACAO_RESUMO_D;
DROP TRIGGER TR_CNC_CONCIL_TRANSACAO_RESUMO_U;
DROP TABLE CNC_RESUMO_PARCELAS;


CREATE TABLE CNC_VENDA_RESUMO (
    Conc_Id                 INTEGER NOT NULL PRIMARY KEY,
    Loj_Numero_Loja         INTEGER NOT NULL,
    Adm_Codigo_Admin        VARCHAR(2) NOT NULL,
    CDet_Numero_RV          VARCHAR(12) NOT NULL,
    CDet_Data_RV            DATE
);
CREATE INDEX IX_CNC_VENDA_RESUMO_RV ON CNC_VENDA_RESUMO (Loj_Numero_Loja, Adm_Codigo_Admin, CDet_Numero_RV, CDet_Data_RV);

INSERT INTO CNC_VENDA_RESUMO
SELECT t.Conc_Id, t.Loj_Numero_Loja, t.Adm_Codigo_Admin, d.CDet_Numero_RV, d.CDet_Data_RV
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
 WHERE d.CDet_Numero_RV IS NOT NULL;

-- A sale that comes, or takes the place of another one by REPLACE: its row from its detail.
CREATE TRIGGER TR_CNC_CONCIL_TRANSACAO_RESUMO_I AFTER INSERT ON CNC_CONCIL_TRANSACAO
BEGIN
    DELETE FROM CNC_VENDA_RESUMO WHERE Conc_Id = NEW.Conc_Id;
    INSERT INTO CNC_VENDA_RESUMO
    SELECT NEW.Conc_Id, NEW.Loj_Numero_Loja, NEW.Adm_Codigo_Admin, d.CDet_Numero_RV, d.CDet_Data_RV
      FROM CNC_CONCIL_DETALHE d
     WHERE d.Conc_Id = NEW.Conc_Id AND d.CDet_Numero_RV IS NOT NULL;
END;

CREATE TRIGGER TR_CNC_CONCIL_TRANSACAO_RESUMO_D AFTER DELETE ON CNC_CONCIL_TRANSACAO
BEGIN
    DELETE FROM CNC_VENDA_RESUMO WHERE Conc_Id = OLD.Conc_Id;
END;

-- A sale that goes to another store or administrator: its row follows it in place; one whose
-- id changes has its row made again.
CREATE TRIGGER TR_CNC_CONCIL_TRANSACAO_RESUMO_U AFTER UPDATE OF Loj_Numero_Loja, Adm_Codigo_Admin ON CNC_CONCIL_TRANSACAO
WHEN OLD.Conc_Id = NEW.Conc_Id AND (OLD.Loj_Numero_Loja IS NOT NEW.Loj_Numero_Loja OR OLD.Adm_Codigo_Admin IS NOT NEW.Adm_Codigo_Admin)
BEGIN
    UPDATE CNC_VENDA_RESUMO SET Loj_Numero_Loja = NEW.Loj_Numero_Loja, Adm_Codigo_Admin = NEW.Adm_Codigo_Admin
     WHERE Conc_Id = NEW.Conc_Id;
END;

CREATE TRIGGER TR_CNC_CONCIL_TRANSACAO_RESUMO_N AFTER UPDATE OF Conc_Id ON CNC_CONCIL_TRANSACAO
WHEN OLD.Conc_Id <> NEW.Conc_Id
BEGIN
    DELETE FROM CNC_VENDA_RESUMO WHERE Conc_Id IN (OLD.Conc_Id, NEW.Conc_Id);
    INSERT INTO CNC_VENDA_RESUMO
    SELECT NEW.Conc_Id, NEW.Loj_Numero_Loja, NEW.Adm_Codigo_Admin, d.CDet_Numero_RV, d.CDet_Data_RV
      FROM CNC_CONCIL_DETALHE d
     WHERE d.Conc_Id = NEW.Conc_Id AND d.CDet_Numero_RV IS NOT NULL;
END;

-- A detail that comes, or takes the place of another one by REPLACE: its sale's row from it.
CREATE TRIGGER TR_CNC_CONCIL_DETALHE_RESUMO_I AFTER INSERT ON CNC_CONCIL_DETALHE
BEGIN
    DELETE FROM CNC_VENDA_RESUMO WHERE Conc_Id = NEW.Conc_Id;
    INSERT INTO CNC_VENDA_RESUMO
    SELECT t.Conc_Id, t.Loj_Numero_Loja, t.Adm_Codigo_Admin, NEW.CDet_Numero_RV, NEW.CDet_Data_RV
      FROM CNC_CONCIL_TRANSACAO t
     WHERE t.Conc_Id = NEW.Conc_Id AND NEW.CDet_Numero_RV IS NOT NULL;
END;

CREATE TRIGGER TR_CNC_CONCIL_DETALHE_RESUMO_D AFTER DELETE ON CNC_CONCIL_DETALHE
BEGIN
    DELETE FROM CNC_VENDA_RESUMO WHERE Conc_Id = OLD.Conc_Id;
END;

-- A detail that names another summary: its sale's row follows it in place; one that comes to
-- name a summary or names none any more, or whose id changes, has its sale's row made again.
CREATE TRIGGER TR_CNC_CONCIL_DETALHE_RESUMO_U AFTER UPDATE OF CDet_Numero_RV, CDet_Data_RV ON CNC_CONCIL_DETALHE
WHEN OLD.Conc_Id = NEW.Conc_Id AND OLD.CDet_Numero_RV IS NOT NULL AND NEW.CDet_Numero_RV IS NOT NULL
 AND (OLD.CDet_Numero_RV IS NOT NEW.CDet_Numero_RV OR OLD.CDet_Data_RV IS NOT NEW.CDet_Data_RV)
BEGIN
    UPDATE CNC_VENDA_RESUMO SET CDet_Numero_RV = NEW.CDet_Numero_RV, CDet_Data_RV = NEW.CDet_Data_RV
     WHERE Conc_Id = NEW.Conc_Id;
END;

CREATE TRIGGER TR_CNC_CONCIL_DETALHE_RESUMO_N AFTER UPDATE OF Conc_Id, CDet_Numero_RV ON CNC_CONCIL_DETALHE
WHEN OLD.Conc_Id <> NEW.Conc_Id OR (OLD.CDet_Numero_RV IS NULL) <> (NEW.CDet_Numero_RV IS NULL)
BEGIN
    DELETE FROM CNC_VENDA_RESUMO WHERE Conc_Id IN (OLD.Conc_Id, NEW.Conc_Id);
    INSERT INTO CNC_VENDA_RESUMO
    SELECT t.Conc_Id, t.Loj_Numero_Loja, t.Adm_Codigo_Admin, NEW.CDet_Numero_RV, NEW.CDet_Data_RV
      FROM CNC_CONCIL_TRANSACAO t
     WHERE t.Conc_Id = NEW.Conc_Id AND NEW.CDet_Numero_RV IS NOT NULL;
END;
