-- The groups of parcels that the administrators' summaries (RV) pay a store, as the store's
-- receivables list them: by summary (its store, payment day, date, administrator and number)
-- and, inside it, by the sales' movement day, the day the store expects them, the instalment
-- and the product. Text or a day that may be missing is kept as '', so that no key is Null.
-- Each group holds its count of parcels and, in cents, the sums of its parcels' positive and
-- of their negative gross and net values (RPar_*); beside them the same sums over the groups
-- of its summary that come before it in that order (RPar_Antes_*) and over all of them
-- (RPar_Resumo_*), by which the store's receivables share a summary's values out among its
-- groups without reading the summary's sales again for every group.
--
-- Triggers on the transactions, their details and their parcels keep it: every change adds
-- the parcels it brings into a group, takes away those it takes out of one, and states the
-- running and whole sums of the summaries it touched again.
CREATE TABLE CNC_RESUMO_PARCELAS (
    Loj_Numero_Loja              INTEGER NOT NULL,
    RPar_Data_Pag_RV             DATE NOT NULL,
    RPar_Data_RV                 DATE NOT NULL,
    Adm_Codigo_Admin             VARCHAR(2) NOT NULL,
    CDet_Numero_RV               VARCHAR(12) NOT NULL,
    RPar_Data_Transacao          DATE NOT NULL,
    RPar_Data_Pagamento          DATE NOT NULL,
    RPar_Numero_Parcela          INTEGER NOT NULL,
    RPar_Numero_Parcelas         INTEGER NOT NULL,
    Prod_Codigo                  VARCHAR(2) NOT NULL,
    RPar_Parcelas                INTEGER NOT NULL DEFAULT 0,
    RPar_Bruto_Positivo          INTEGER NOT NULL DEFAULT 0,
    RPar_Bruto_Negativo          INTEGER NOT NULL DEFAULT 0,
    RPar_Liquido_Positivo        INTEGER NOT NULL DEFAULT 0,
    RPar_Liquido_Negativo        INTEGER NOT NULL DEFAULT 0,
    RPar_Antes_Parcelas          INTEGER NOT NULL DEFAULT 0,
    RPar_Antes_Bruto_Positivo    INTEGER NOT NULL DEFAULT 0,
    RPar_Antes_Bruto_Negativo    INTEGER NOT NULL DEFAULT 0,
    RPar_Antes_Liquido_Positivo  INTEGER NOT NULL DEFAULT 0,
    RPar_Antes_Liquido_Negativo  INTEGER NOT NULL DEFAULT 0,
    RPar_Resumo_Parcelas         INTEGER NOT NULL DEFAULT 0,
    RPar_Resumo_Bruto_Positivo   INTEGER NOT NULL DEFAULT 0,
    RPar_Resumo_Bruto_Negativo   INTEGER NOT NULL DEFAULT 0,
    RPar_Resumo_Liquido_Positivo INTEGER NOT NULL DEFAULT 0,
    RPar_Resumo_Liquido_Negativo INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
) WITHOUT ROWID;

INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
SELECT t.Loj_Numero_Loja,
       p.CParc_Data_Contabil,
       COALESCE(p.CParc_Data_RV, d.CDet_Data_RV),
       t.Adm_Codigo_Admin,
       d.CDet_Numero_RV,
       COALESCE(t.CSint_Data_Contabil, ''),
       COALESCE(p.CParc_Data_Prev_Pag, ''),
       CASE WHEN t.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END,
       CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END,
       COALESCE(t.Prod_Codigo, ''),
       COUNT(*),
       SUM(MAX(CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
       SUM(MAX(-CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
       SUM(MAX(COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
       SUM(MAX(-COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
  JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
 WHERE d.CDet_Numero_RV IS NOT NULL
   AND p.CParc_Data_Contabil IS NOT NULL
   AND COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
              RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
              RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
              RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
              RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;

UPDATE CNC_RESUMO_PARCELAS
   SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
       (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
               COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
               COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
               COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
               COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
          FROM CNC_RESUMO_PARCELAS o
         WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
           AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
           AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
           AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
           AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
           AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
               < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
       (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
       (SELECT SUM(o.RPar_Parcelas),
               SUM(o.RPar_Bruto_Positivo),
               SUM(o.RPar_Bruto_Negativo),
               SUM(o.RPar_Liquido_Positivo),
               SUM(o.RPar_Liquido_Negativo)
          FROM CNC_RESUMO_PARCELAS o
         WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
           AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
           AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
           AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
           AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV);

-- A parcel, with its transaction and detail as they stand.
CREATE TRIGGER TR_CNC_CONCIL_PARCELA_RESUMO_I AFTER INSERT ON CNC_CONCIL_PARCELA
BEGIN
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT t.Loj_Numero_Loja,
           NEW.CParc_Data_Contabil,
           COALESCE(NEW.CParc_Data_RV, d.CDet_Data_RV),
           t.Adm_Codigo_Admin,
           d.CDet_Numero_RV,
           COALESCE(t.CSint_Data_Contabil, ''),
           COALESCE(NEW.CParc_Data_Prev_Pag, ''),
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN NEW.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(t.Prod_Codigo, ''),
           COUNT(*),
           SUM(MAX(CAST(ROUND(NEW.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(-CAST(ROUND(NEW.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(COALESCE(CAST(ROUND(NEW.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           SUM(MAX(-COALESCE(CAST(ROUND(NEW.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_TRANSACAO t
      JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
     WHERE t.Conc_Id = NEW.Conc_Id
       AND d.CDet_Numero_RV IS NOT NULL
       AND NEW.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(NEW.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT t.Loj_Numero_Loja, NEW.CParc_Data_Contabil, COALESCE(NEW.CParc_Data_RV, d.CDet_Data_RV), t.Adm_Codigo_Admin, d.CDet_Numero_RV
                    FROM CNC_CONCIL_TRANSACAO t
                    JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
                   WHERE t.Conc_Id = NEW.Conc_Id
                     AND d.CDet_Numero_RV IS NOT NULL
                     AND NEW.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(NEW.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
END;

CREATE TRIGGER TR_CNC_CONCIL_PARCELA_RESUMO_D AFTER DELETE ON CNC_CONCIL_PARCELA
BEGIN
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT t.Loj_Numero_Loja,
           OLD.CParc_Data_Contabil,
           COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV),
           t.Adm_Codigo_Admin,
           d.CDet_Numero_RV,
           COALESCE(t.CSint_Data_Contabil, ''),
           COALESCE(OLD.CParc_Data_Prev_Pag, ''),
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN OLD.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(t.Prod_Codigo, ''),
           -COUNT(*),
           -SUM(MAX(CAST(ROUND(OLD.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(-CAST(ROUND(OLD.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(COALESCE(CAST(ROUND(OLD.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           -SUM(MAX(-COALESCE(CAST(ROUND(OLD.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_TRANSACAO t
      JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
     WHERE t.Conc_Id = OLD.Conc_Id
       AND d.CDet_Numero_RV IS NOT NULL
       AND OLD.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    DELETE FROM CNC_RESUMO_PARCELAS
     WHERE RPar_Parcelas = 0
       AND (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
           (SELECT t.Loj_Numero_Loja, OLD.CParc_Data_Contabil, COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV), t.Adm_Codigo_Admin, d.CDet_Numero_RV
              FROM CNC_CONCIL_TRANSACAO t
              JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
             WHERE t.Conc_Id = OLD.Conc_Id
               AND d.CDet_Numero_RV IS NOT NULL
               AND OLD.CParc_Data_Contabil IS NOT NULL
               AND COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT t.Loj_Numero_Loja, OLD.CParc_Data_Contabil, COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV), t.Adm_Codigo_Admin, d.CDet_Numero_RV
                    FROM CNC_CONCIL_TRANSACAO t
                    JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
                   WHERE t.Conc_Id = OLD.Conc_Id
                     AND d.CDet_Numero_RV IS NOT NULL
                     AND OLD.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
END;

CREATE TRIGGER TR_CNC_CONCIL_PARCELA_RESUMO_U AFTER UPDATE OF Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Data_RV, CParc_Data_Prev_Pag, CParc_Valor_Parcela, CParc_Valor_Liquido ON CNC_CONCIL_PARCELA
BEGIN
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT t.Loj_Numero_Loja,
           OLD.CParc_Data_Contabil,
           COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV),
           t.Adm_Codigo_Admin,
           d.CDet_Numero_RV,
           COALESCE(t.CSint_Data_Contabil, ''),
           COALESCE(OLD.CParc_Data_Prev_Pag, ''),
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN OLD.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(t.Prod_Codigo, ''),
           -COUNT(*),
           -SUM(MAX(CAST(ROUND(OLD.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(-CAST(ROUND(OLD.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(COALESCE(CAST(ROUND(OLD.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           -SUM(MAX(-COALESCE(CAST(ROUND(OLD.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_TRANSACAO t
      JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
     WHERE t.Conc_Id = OLD.Conc_Id
       AND d.CDet_Numero_RV IS NOT NULL
       AND OLD.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT t.Loj_Numero_Loja,
           NEW.CParc_Data_Contabil,
           COALESCE(NEW.CParc_Data_RV, d.CDet_Data_RV),
           t.Adm_Codigo_Admin,
           d.CDet_Numero_RV,
           COALESCE(t.CSint_Data_Contabil, ''),
           COALESCE(NEW.CParc_Data_Prev_Pag, ''),
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN NEW.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(t.Prod_Codigo, ''),
           COUNT(*),
           SUM(MAX(CAST(ROUND(NEW.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(-CAST(ROUND(NEW.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(COALESCE(CAST(ROUND(NEW.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           SUM(MAX(-COALESCE(CAST(ROUND(NEW.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_TRANSACAO t
      JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
     WHERE t.Conc_Id = NEW.Conc_Id
       AND d.CDet_Numero_RV IS NOT NULL
       AND NEW.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(NEW.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    DELETE FROM CNC_RESUMO_PARCELAS
     WHERE RPar_Parcelas = 0
       AND (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
           (SELECT t.Loj_Numero_Loja, OLD.CParc_Data_Contabil, COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV), t.Adm_Codigo_Admin, d.CDet_Numero_RV
              FROM CNC_CONCIL_TRANSACAO t
              JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
             WHERE t.Conc_Id = OLD.Conc_Id
               AND d.CDet_Numero_RV IS NOT NULL
               AND OLD.CParc_Data_Contabil IS NOT NULL
               AND COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT t.Loj_Numero_Loja, OLD.CParc_Data_Contabil, COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV), t.Adm_Codigo_Admin, d.CDet_Numero_RV
                    FROM CNC_CONCIL_TRANSACAO t
                    JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
                   WHERE t.Conc_Id = OLD.Conc_Id
                     AND d.CDet_Numero_RV IS NOT NULL
                     AND OLD.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(OLD.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT t.Loj_Numero_Loja, NEW.CParc_Data_Contabil, COALESCE(NEW.CParc_Data_RV, d.CDet_Data_RV), t.Adm_Codigo_Admin, d.CDet_Numero_RV
                    FROM CNC_CONCIL_TRANSACAO t
                    JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id
                   WHERE t.Conc_Id = NEW.Conc_Id
                     AND d.CDet_Numero_RV IS NOT NULL
                     AND NEW.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(NEW.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
END;

-- A detail, with its transaction and parcels.
CREATE TRIGGER TR_CNC_CONCIL_DETALHE_RESUMO_I AFTER INSERT ON CNC_CONCIL_DETALHE
BEGIN
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT t.Loj_Numero_Loja,
           p.CParc_Data_Contabil,
           COALESCE(p.CParc_Data_RV, NEW.CDet_Data_RV),
           t.Adm_Codigo_Admin,
           NEW.CDet_Numero_RV,
           COALESCE(t.CSint_Data_Contabil, ''),
           COALESCE(p.CParc_Data_Prev_Pag, ''),
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(t.Prod_Codigo, ''),
           COUNT(*),
           SUM(MAX(CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(-CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           SUM(MAX(-COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_TRANSACAO t
      JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
     WHERE t.Conc_Id = NEW.Conc_Id
       AND NEW.CDet_Numero_RV IS NOT NULL
       AND p.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(p.CParc_Data_RV, NEW.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT t.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, NEW.CDet_Data_RV), t.Adm_Codigo_Admin, NEW.CDet_Numero_RV
                    FROM CNC_CONCIL_TRANSACAO t
                    JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
                   WHERE t.Conc_Id = NEW.Conc_Id
                     AND NEW.CDet_Numero_RV IS NOT NULL
                     AND p.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(p.CParc_Data_RV, NEW.CDet_Data_RV) IS NOT NULL);
END;

CREATE TRIGGER TR_CNC_CONCIL_DETALHE_RESUMO_D AFTER DELETE ON CNC_CONCIL_DETALHE
BEGIN
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT t.Loj_Numero_Loja,
           p.CParc_Data_Contabil,
           COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV),
           t.Adm_Codigo_Admin,
           OLD.CDet_Numero_RV,
           COALESCE(t.CSint_Data_Contabil, ''),
           COALESCE(p.CParc_Data_Prev_Pag, ''),
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(t.Prod_Codigo, ''),
           -COUNT(*),
           -SUM(MAX(CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(-CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           -SUM(MAX(-COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_TRANSACAO t
      JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
     WHERE t.Conc_Id = OLD.Conc_Id
       AND OLD.CDet_Numero_RV IS NOT NULL
       AND p.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    DELETE FROM CNC_RESUMO_PARCELAS
     WHERE RPar_Parcelas = 0
       AND (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
           (SELECT t.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV), t.Adm_Codigo_Admin, OLD.CDet_Numero_RV
              FROM CNC_CONCIL_TRANSACAO t
              JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
             WHERE t.Conc_Id = OLD.Conc_Id
               AND OLD.CDet_Numero_RV IS NOT NULL
               AND p.CParc_Data_Contabil IS NOT NULL
               AND COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV) IS NOT NULL);
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT t.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV), t.Adm_Codigo_Admin, OLD.CDet_Numero_RV
                    FROM CNC_CONCIL_TRANSACAO t
                    JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
                   WHERE t.Conc_Id = OLD.Conc_Id
                     AND OLD.CDet_Numero_RV IS NOT NULL
                     AND p.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV) IS NOT NULL);
END;

CREATE TRIGGER TR_CNC_CONCIL_DETALHE_RESUMO_U AFTER UPDATE OF Conc_Id, CDet_Numero_RV, CDet_Data_RV ON CNC_CONCIL_DETALHE
BEGIN
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT t.Loj_Numero_Loja,
           p.CParc_Data_Contabil,
           COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV),
           t.Adm_Codigo_Admin,
           OLD.CDet_Numero_RV,
           COALESCE(t.CSint_Data_Contabil, ''),
           COALESCE(p.CParc_Data_Prev_Pag, ''),
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(t.Prod_Codigo, ''),
           -COUNT(*),
           -SUM(MAX(CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(-CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           -SUM(MAX(-COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_TRANSACAO t
      JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
     WHERE t.Conc_Id = OLD.Conc_Id
       AND OLD.CDet_Numero_RV IS NOT NULL
       AND p.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT t.Loj_Numero_Loja,
           p.CParc_Data_Contabil,
           COALESCE(p.CParc_Data_RV, NEW.CDet_Data_RV),
           t.Adm_Codigo_Admin,
           NEW.CDet_Numero_RV,
           COALESCE(t.CSint_Data_Contabil, ''),
           COALESCE(p.CParc_Data_Prev_Pag, ''),
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN t.CSint_Tipo_Plano = '03' THEN t.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(t.Prod_Codigo, ''),
           COUNT(*),
           SUM(MAX(CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(-CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           SUM(MAX(-COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_TRANSACAO t
      JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
     WHERE t.Conc_Id = NEW.Conc_Id
       AND NEW.CDet_Numero_RV IS NOT NULL
       AND p.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(p.CParc_Data_RV, NEW.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    DELETE FROM CNC_RESUMO_PARCELAS
     WHERE RPar_Parcelas = 0
       AND (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
           (SELECT t.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV), t.Adm_Codigo_Admin, OLD.CDet_Numero_RV
              FROM CNC_CONCIL_TRANSACAO t
              JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
             WHERE t.Conc_Id = OLD.Conc_Id
               AND OLD.CDet_Numero_RV IS NOT NULL
               AND p.CParc_Data_Contabil IS NOT NULL
               AND COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV) IS NOT NULL);
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT t.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV), t.Adm_Codigo_Admin, OLD.CDet_Numero_RV
                    FROM CNC_CONCIL_TRANSACAO t
                    JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
                   WHERE t.Conc_Id = OLD.Conc_Id
                     AND OLD.CDet_Numero_RV IS NOT NULL
                     AND p.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(p.CParc_Data_RV, OLD.CDet_Data_RV) IS NOT NULL);
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT t.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, NEW.CDet_Data_RV), t.Adm_Codigo_Admin, NEW.CDet_Numero_RV
                    FROM CNC_CONCIL_TRANSACAO t
                    JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id
                   WHERE t.Conc_Id = NEW.Conc_Id
                     AND NEW.CDet_Numero_RV IS NOT NULL
                     AND p.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(p.CParc_Data_RV, NEW.CDet_Data_RV) IS NOT NULL);
END;

-- A transaction, with its detail and parcels. One that is deleted parts from its groups
-- before its detail and parcels go with it.
CREATE TRIGGER TR_CNC_CONCIL_TRANSACAO_RESUMO_I AFTER INSERT ON CNC_CONCIL_TRANSACAO
BEGIN
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT NEW.Loj_Numero_Loja,
           p.CParc_Data_Contabil,
           COALESCE(p.CParc_Data_RV, d.CDet_Data_RV),
           NEW.Adm_Codigo_Admin,
           d.CDet_Numero_RV,
           COALESCE(NEW.CSint_Data_Contabil, ''),
           COALESCE(p.CParc_Data_Prev_Pag, ''),
           CASE WHEN NEW.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN NEW.CSint_Tipo_Plano = '03' THEN NEW.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(NEW.Prod_Codigo, ''),
           COUNT(*),
           SUM(MAX(CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(-CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           SUM(MAX(-COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_DETALHE d
      JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = d.Conc_Id
     WHERE d.Conc_Id = NEW.Conc_Id
       AND d.CDet_Numero_RV IS NOT NULL
       AND p.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT NEW.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, d.CDet_Data_RV), NEW.Adm_Codigo_Admin, d.CDet_Numero_RV
                    FROM CNC_CONCIL_DETALHE d
                    JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = d.Conc_Id
                   WHERE d.Conc_Id = NEW.Conc_Id
                     AND d.CDet_Numero_RV IS NOT NULL
                     AND p.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
END;

CREATE TRIGGER TR_CNC_CONCIL_TRANSACAO_RESUMO_D BEFORE DELETE ON CNC_CONCIL_TRANSACAO
BEGIN
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT OLD.Loj_Numero_Loja,
           p.CParc_Data_Contabil,
           COALESCE(p.CParc_Data_RV, d.CDet_Data_RV),
           OLD.Adm_Codigo_Admin,
           d.CDet_Numero_RV,
           COALESCE(OLD.CSint_Data_Contabil, ''),
           COALESCE(p.CParc_Data_Prev_Pag, ''),
           CASE WHEN OLD.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN OLD.CSint_Tipo_Plano = '03' THEN OLD.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(OLD.Prod_Codigo, ''),
           -COUNT(*),
           -SUM(MAX(CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(-CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           -SUM(MAX(-COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_DETALHE d
      JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = d.Conc_Id
     WHERE d.Conc_Id = OLD.Conc_Id
       AND d.CDet_Numero_RV IS NOT NULL
       AND p.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    DELETE FROM CNC_RESUMO_PARCELAS
     WHERE RPar_Parcelas = 0
       AND (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
           (SELECT OLD.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, d.CDet_Data_RV), OLD.Adm_Codigo_Admin, d.CDet_Numero_RV
              FROM CNC_CONCIL_DETALHE d
              JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = d.Conc_Id
             WHERE d.Conc_Id = OLD.Conc_Id
               AND d.CDet_Numero_RV IS NOT NULL
               AND p.CParc_Data_Contabil IS NOT NULL
               AND COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT OLD.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, d.CDet_Data_RV), OLD.Adm_Codigo_Admin, d.CDet_Numero_RV
                    FROM CNC_CONCIL_DETALHE d
                    JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = d.Conc_Id
                   WHERE d.Conc_Id = OLD.Conc_Id
                     AND d.CDet_Numero_RV IS NOT NULL
                     AND p.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
END;

CREATE TRIGGER TR_CNC_CONCIL_TRANSACAO_RESUMO_U AFTER UPDATE OF Conc_Id, Adm_Codigo_Admin, Loj_Numero_Loja, CSint_Data_Contabil, Prod_Codigo, CSint_Tipo_Plano, CSint_Numero_Parcelas ON CNC_CONCIL_TRANSACAO
BEGIN
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT OLD.Loj_Numero_Loja,
           p.CParc_Data_Contabil,
           COALESCE(p.CParc_Data_RV, d.CDet_Data_RV),
           OLD.Adm_Codigo_Admin,
           d.CDet_Numero_RV,
           COALESCE(OLD.CSint_Data_Contabil, ''),
           COALESCE(p.CParc_Data_Prev_Pag, ''),
           CASE WHEN OLD.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN OLD.CSint_Tipo_Plano = '03' THEN OLD.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(OLD.Prod_Codigo, ''),
           -COUNT(*),
           -SUM(MAX(CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(-CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           -SUM(MAX(COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           -SUM(MAX(-COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_DETALHE d
      JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = d.Conc_Id
     WHERE d.Conc_Id = OLD.Conc_Id
       AND d.CDet_Numero_RV IS NOT NULL
       AND p.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    INSERT INTO CNC_RESUMO_PARCELAS (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo, RPar_Parcelas, RPar_Bruto_Positivo, RPar_Bruto_Negativo, RPar_Liquido_Positivo, RPar_Liquido_Negativo)
    SELECT NEW.Loj_Numero_Loja,
           p.CParc_Data_Contabil,
           COALESCE(p.CParc_Data_RV, d.CDet_Data_RV),
           NEW.Adm_Codigo_Admin,
           d.CDet_Numero_RV,
           COALESCE(NEW.CSint_Data_Contabil, ''),
           COALESCE(p.CParc_Data_Prev_Pag, ''),
           CASE WHEN NEW.CSint_Tipo_Plano = '03' THEN p.CParc_Numero_Parcela ELSE 0 END,
           CASE WHEN NEW.CSint_Tipo_Plano = '03' THEN NEW.CSint_Numero_Parcelas ELSE 0 END,
           COALESCE(NEW.Prod_Codigo, ''),
           COUNT(*),
           SUM(MAX(CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(-CAST(ROUND(p.CParc_Valor_Parcela * 100) AS INTEGER), 0)),
           SUM(MAX(COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0)),
           SUM(MAX(-COALESCE(CAST(ROUND(p.CParc_Valor_Liquido * 100) AS INTEGER), 0), 0))
      FROM CNC_CONCIL_DETALHE d
      JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = d.Conc_Id
     WHERE d.Conc_Id = NEW.Conc_Id
       AND d.CDet_Numero_RV IS NOT NULL
       AND p.CParc_Data_Contabil IS NOT NULL
       AND COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
    ON CONFLICT (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV, RPar_Data_Transacao, RPar_Data_Pagamento, RPar_Numero_Parcela, RPar_Numero_Parcelas, Prod_Codigo)
    DO UPDATE SET RPar_Parcelas = RPar_Parcelas + excluded.RPar_Parcelas,
                  RPar_Bruto_Positivo = RPar_Bruto_Positivo + excluded.RPar_Bruto_Positivo,
                  RPar_Bruto_Negativo = RPar_Bruto_Negativo + excluded.RPar_Bruto_Negativo,
                  RPar_Liquido_Positivo = RPar_Liquido_Positivo + excluded.RPar_Liquido_Positivo,
                  RPar_Liquido_Negativo = RPar_Liquido_Negativo + excluded.RPar_Liquido_Negativo;
    DELETE FROM CNC_RESUMO_PARCELAS
     WHERE RPar_Parcelas = 0
       AND (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
           (SELECT OLD.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, d.CDet_Data_RV), OLD.Adm_Codigo_Admin, d.CDet_Numero_RV
              FROM CNC_CONCIL_DETALHE d
              JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = d.Conc_Id
             WHERE d.Conc_Id = OLD.Conc_Id
               AND d.CDet_Numero_RV IS NOT NULL
               AND p.CParc_Data_Contabil IS NOT NULL
               AND COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT OLD.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, d.CDet_Data_RV), OLD.Adm_Codigo_Admin, d.CDet_Numero_RV
                    FROM CNC_CONCIL_DETALHE d
                    JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = d.Conc_Id
                   WHERE d.Conc_Id = OLD.Conc_Id
                     AND d.CDet_Numero_RV IS NOT NULL
                     AND p.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
    UPDATE CNC_RESUMO_PARCELAS
       SET (RPar_Antes_Parcelas, RPar_Antes_Bruto_Positivo, RPar_Antes_Bruto_Negativo, RPar_Antes_Liquido_Positivo, RPar_Antes_Liquido_Negativo) =
           (SELECT COALESCE(SUM(o.RPar_Parcelas), 0),
                   COALESCE(SUM(o.RPar_Bruto_Positivo), 0),
                   COALESCE(SUM(o.RPar_Bruto_Negativo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Positivo), 0),
                   COALESCE(SUM(o.RPar_Liquido_Negativo), 0)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV
               AND (o.RPar_Data_Transacao, o.RPar_Data_Pagamento, o.RPar_Numero_Parcela, o.RPar_Numero_Parcelas, o.Prod_Codigo)
                   < (CNC_RESUMO_PARCELAS.RPar_Data_Transacao, CNC_RESUMO_PARCELAS.RPar_Data_Pagamento, CNC_RESUMO_PARCELAS.RPar_Numero_Parcela, CNC_RESUMO_PARCELAS.RPar_Numero_Parcelas, CNC_RESUMO_PARCELAS.Prod_Codigo)),
           (RPar_Resumo_Parcelas, RPar_Resumo_Bruto_Positivo, RPar_Resumo_Bruto_Negativo, RPar_Resumo_Liquido_Positivo, RPar_Resumo_Liquido_Negativo) =
           (SELECT SUM(o.RPar_Parcelas),
                   SUM(o.RPar_Bruto_Positivo),
                   SUM(o.RPar_Bruto_Negativo),
                   SUM(o.RPar_Liquido_Positivo),
                   SUM(o.RPar_Liquido_Negativo)
              FROM CNC_RESUMO_PARCELAS o
             WHERE o.Loj_Numero_Loja = CNC_RESUMO_PARCELAS.Loj_Numero_Loja
               AND o.RPar_Data_Pag_RV = CNC_RESUMO_PARCELAS.RPar_Data_Pag_RV
               AND o.RPar_Data_RV = CNC_RESUMO_PARCELAS.RPar_Data_RV
               AND o.Adm_Codigo_Admin = CNC_RESUMO_PARCELAS.Adm_Codigo_Admin
               AND o.CDet_Numero_RV = CNC_RESUMO_PARCELAS.CDet_Numero_RV)
     WHERE (Loj_Numero_Loja, RPar_Data_Pag_RV, RPar_Data_RV, Adm_Codigo_Admin, CDet_Numero_RV) IN
                 (SELECT NEW.Loj_Numero_Loja, p.CParc_Data_Contabil, COALESCE(p.CParc_Data_RV, d.CDet_Data_RV), NEW.Adm_Codigo_Admin, d.CDet_Numero_RV
                    FROM CNC_CONCIL_DETALHE d
                    JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = d.Conc_Id
                   WHERE d.Conc_Id = NEW.Conc_Id
                     AND d.CDet_Numero_RV IS NOT NULL
                     AND p.CParc_Data_Contabil IS NOT NULL
                     AND COALESCE(p.CParc_Data_RV, d.CDet_Data_RV) IS NOT NULL);
END;
