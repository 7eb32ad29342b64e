#include "dbengine/DatabaseHandle.h"
#include "dbengine/Initializer.h"
#include "support/DatabaseFixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

// The business schema as `quoven-db init` builds it: the code rows the forms send and
// filter on, and the rows its keys, references and checks refuse.
class SchemaTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        exec("INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('01', 'Credicard');"
             "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja) VALUES (10, 'Centro');"
             "INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto) VALUES ('CC', 'Crédito');"
             "INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao,"
             " Loj_Numero_Loja, Prod_Codigo, CSint_Conc_Admin_Mov_Vendas)"
             " VALUES (1, 123, '01', '2024-03-05 10:20:30', 10, 'CC', '  ');"
             "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela) VALUES (1, 1, 10);"
             "INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Numero_RV) VALUES (1, '777');");
    }

    // The error SQLite gives for the statement, or "" when it is taken (then undone).
    QString refusal(const QString& sql) const
    {
        QString error;
        const auto handle = dbengine::DatabaseHandle::open(databaseFile(), false, &error);
        if (!handle)
            return error;
        handle->exec("BEGIN");
        const QByteArray text = sql.toUtf8();
        const bool ok = handle->exec(text.constData(), &error);
        handle->exec("ROLLBACK");
        return ok ? QString() : error;
    }
};

TEST_F(SchemaTest, CodeTablesHoldTheCodesTheFormsSendAndFilterOn)
{
    // The open status is two blanks, not an empty text.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_STATUS_CONCILIACAO WHERE hex(SC_Codigo) = '2020'").toInt(), 1);
    for (const char* codigo : {"CO", "CM", "00", "DV", "CA", "CT", "DM", "EM", "DL", "TP", "CN", "CV", "CB", "AP", "AC", "DE",
                               "TA", "TE"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CNC_STATUS_CONCILIACAO WHERE hex(SC_Codigo) = hex('%1')")
                             .arg(QLatin1String(codigo)))
                      .toInt(),
                  1)
            << codigo;
    EXPECT_EQ(scalar("SELECT group_concat(TCon_Tipo_Conciliacao, ',') FROM"
                     " (SELECT TCon_Tipo_Conciliacao FROM CNC_TIPO_CONCILIACAO ORDER BY rowid)")
                  .toString(),
              "MV,MF,MB,EF,LT");
    // "d" (undone by the terminal) beside "D" (undone).
    EXPECT_EQ(scalar("SELECT group_concat(st_Codigo, '') FROM (SELECT st_Codigo FROM CNC_STATUS_TRANSACAO ORDER BY st_Sequencia)")
                  .toString(),
              "ARCDdPXE");
    EXPECT_EQ(scalar("SELECT TP_Descricao FROM CNC_TIPO_PLANO WHERE hex(TP_Codigo) = hex('03')").toString(), "Parcelado");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_MODALIDADE").toInt(), 6);
    EXPECT_EQ(scalar("SELECT Cont_Valor FROM CNC_CONTADOR WHERE Cont_Nome = 'CNC_CONCIL_MANUAL'").toInt(), 0);
}

TEST_F(SchemaTest, RefusesRowsThatBreakKeysReferencesAndCodes)
{
    struct Case {
        const char* what;
        const char* sql;
        const char* error; // part of SQLite's message
    };
    const Case cases[] = {
        {"second transaction with the same key",
         "INSERT INTO CNC_CONCIL_TRANSACAO (Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja)"
         " VALUES (123, '01', '2024-03-05 10:20:30', 10)",
         "UNIQUE"},
        {"unknown administrator",
         "INSERT INTO CNC_CONCIL_TRANSACAO (Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja)"
         " VALUES (124, '99', '2024-03-05 10:20:30', 10)",
         "FOREIGN KEY"},
        {"status outside the code table", "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Mov_Financ = 'ZZ'", "FOREIGN KEY"},
        {"divergence mark other than X", "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Status_DV_Valor = 'S'", "CHECK"},
        {"parcel numbered 0", "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela) VALUES (1, 0, 1)",
         "CHECK"},
        {"parcel of no transaction",
         "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela) VALUES (2, 1, 1)", "FOREIGN KEY"},
        {"manual reconciliation of an unknown type",
         "INSERT INTO CNC_CONCIL_MANUAL (TCon_Tipo_Conciliacao, Usuario_Incl) VALUES ('XX', 'ana')", "FOREIGN KEY"},
        {"divergence field outside VL, TX, VE",
         "INSERT INTO CNC_CONCIL_MANUAL (TCon_Tipo_Conciliacao, CMan_Status_DV, Usuario_Incl) VALUES ('MV', 'XX', 'ana')",
         "CHECK"},
        {"manual reconciliation without author", "INSERT INTO CNC_CONCIL_MANUAL (TCon_Tipo_Conciliacao) VALUES ('MV')",
         "NOT NULL"},
        {"link to a parcel that does not exist",
         "INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, Usuario_Incl) VALUES (5, 'MF', 'ana');"
         "INSERT INTO CNC_CONCIL_MANUAL_PARC (CMan_Id_Conciliacao, Conc_Id, CParc_Numero_Parcela) VALUES (5, 1, 2)",
         "FOREIGN KEY"},
        {"accounting month closed twice at the same place in its history",
         "INSERT INTO CNC_FECHAMENTO_CONTABIL (FCont_Data, FCont_Sequencial, FCont_Status, FCont_Status_Proc)"
         " VALUES ('2024-03-01', 1, 1, 0), ('2024-03-01', 1, 0, 0)",
         "UNIQUE"},
        {"accounting status other than open or closed",
         "INSERT INTO CNC_FECHAMENTO_CONTABIL (FCont_Data, FCont_Sequencial, FCont_Status, FCont_Status_Proc)"
         " VALUES ('2024-03-01', 1, 2, 0)",
         "CHECK"},
        {"remainder instalment other than P or U", "UPDATE CNC_Administradora SET Adm_Resto_Parcelamento = 'X'", "CHECK"},
        {"two products of one name", "INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto) VALUES ('CD', 'Crédito')",
         "UNIQUE"},
        {"daylight-saving period that ends before it starts",
         "INSERT INTO CNC_HORARIO_VERAO (HorV_Data_Inicial, HorV_Data_Final) VALUES ('2024-10-20', '2024-02-18')", "CHECK"},
        {"payment formula outside D M F P S K C",
         "INSERT INTO CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,"
         " DCont_Data_Final, DCont_F_Data_Rec) VALUES ('CC', '01', 10, '2024-01-01', '2024-12-31', 'X')",
         "CHECK"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(refusal(QString::fromUtf8(c.sql)).contains(QLatin1String(c.error))) << c.what << ": "
                                                                                       << refusal(QString::fromUtf8(c.sql)).toStdString();

    EXPECT_EQ(refusal("INSERT INTO CNC_CONCIL_MANUAL (TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, CMan_Status_DV, Usuario_Incl)"
                      " VALUES ('MV', 'DV', 'VL', 'ana')"),
              QString());
}

TEST_F(SchemaTest, ATransactionTakesItsParcelsAndDetailWithIt)
{
    exec("DELETE FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_CONCIL_PARCELA").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_CONCIL_DETALHE").toInt(), 0);
}

// The store's receivables find each summary's sales through a table that triggers keep as
// transactions and details are written, whoever writes them and however: a REPLACE (which
// removes the row it takes the place of without its delete triggers), an UPDATE OR REPLACE, a
// cascade, or a write with the references unchecked. After each write the table lists the
// sales a count made afresh lists, every summary is shared out once and to the cent among the
// rows that show it, and a row rewritten as it was leaves the view as it was.
TEST_F(SchemaTest, TheStoreViewStaysRightAfterEveryKindOfWrite)
{
    exec("INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja) VALUES (20, 'Norte');");
    const auto previsao = [](int id, const char* ro, const char* pagamento, double valor) {
        return QStringLiteral("INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO,"
                              " PRec_Data_Pag, Loj_Numero_Loja, PRec_Valor_Bruto, PRec_Valor_Liquido, PRec_Valor_Credito)"
                              " VALUES (%1, '01', '%2', '2024-03-05 00:00:00', '%3 00:00:00', 10, %4, round(%4 * 0.97, 2), round(%4 * 0.95, 2))")
            .arg(id).arg(QLatin1String(ro), QLatin1String(pagamento)).arg(valor);
    };
    // A forecast that comes before its summary's sales.
    exec(previsao(1, "RV1", "2024-04-04", 451.05));
    const auto venda = [this](int id, int loja, const char* dia, const char* plano, int parcelas, const char* ro, double valor) {
        exec(QStringLiteral("INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao,"
                            " Loj_Numero_Loja, Prod_Codigo, CSint_Tipo_Plano, CSint_Numero_Parcelas, CSint_Data_Contabil)"
                            " VALUES (%1, %1, '01', '%2 10:00:00', %3, 'CC', '%4', %5, '%2 00:00:00');"
                            "INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Numero_RV, CDet_Data_RV) VALUES (%1, '%6', '%2 00:00:00');")
                 .arg(id).arg(QLatin1String(dia)).arg(loja).arg(QLatin1String(plano)).arg(parcelas).arg(QLatin1String(ro)));
        for (int n = 1; n <= parcelas; ++n)
            exec(QStringLiteral("INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil,"
                                " CParc_Data_Prev_Pag, CParc_Valor_Parcela, CParc_Valor_Liquido, CParc_Data_RV) VALUES"
                                " (%1, %2, date('2024-04-04', '+%3 month') || ' 00:00:00', date('2024-04-0%2') || ' 00:00:00',"
                                " round(%4, 2), round(%5, 2), '2024-03-05 00:00:00')")
                     .arg(id).arg(n).arg(n - 1).arg(valor / parcelas).arg(valor / parcelas * 0.97));
    };
    venda(2, 10, "2024-03-05", "01", 1, "RV1", 100);
    venda(3, 10, "2024-03-06", "01", 1, "RV1", -99);
    venda(4, 10, "2024-03-05", "03", 3, "RV1", 300);
    venda(5, 10, "2024-03-07", "01", 1, "RV1", 50.05);
    venda(6, 10, "2024-03-05", "01", 1, "RV2", 10);
    venda(7, 10, "2024-03-08", "01", 1, "RV2", 20);
    venda(9, 10, "2024-03-09", "01", 1, "RV1", 1.01);
    venda(10, 10, "2024-03-10", "01", 1, "RV1", 5);
    // A sale whose parcel comes before its detail.
    exec("INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja,"
         " Prod_Codigo, CSint_Tipo_Plano, CSint_Data_Contabil) VALUES (8, 8, '01', '2024-03-09 10:00:00', 10, 'CC', '01',"
         " '2024-03-09 00:00:00');"
         "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Valor_Parcela,"
         " CParc_Valor_Liquido, CParc_Data_RV) VALUES (8, 1, '2024-04-04 00:00:00', 7, 6.5, '2024-03-05 00:00:00');"
         "INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Numero_RV) VALUES (8, 'RV2');");
    exec(previsao(2, "rv2", "2024-04-04", 37));

    // The summaries' sales as a count made afresh from the rows finds them.
    const char* contagem = "SELECT t.Conc_Id, t.Loj_Numero_Loja, t.Adm_Codigo_Admin, d.CDet_Numero_RV, d.CDet_Data_RV"
                           " FROM CNC_CONCIL_TRANSACAO t JOIN CNC_CONCIL_DETALHE d ON d.Conc_Id = t.Conc_Id"
                           " WHERE d.CDet_Numero_RV IS NOT NULL";
    const QString listadas = "SELECT v.* FROM CNC_VENDA_RESUMO v WHERE EXISTS"
                             " (SELECT 1 FROM CNC_CONCIL_TRANSACAO t WHERE t.Conc_Id = v.Conc_Id)";
    // Each forecast that rows show, whose rows' shares do not add up to it to the cent, and each
    // row whose share leaves the range between zero and its forecast's value.
    const char* malRepartidos =
        "SELECT COUNT(*) FROM CNC_PREVISAO_RECEBIMENTO pr"
        " JOIN (SELECT PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, Loj_Numero_Loja, Adm_Codigo_Admin,"
        "              SUM(ROUND(valor_bruto_rv * 100)) AS bruto, SUM(ROUND(valor_liquido_rv * 100)) AS liquido,"
        "              SUM(ROUND(valor_credito * 100)) AS credito"
        "         FROM VW_LJ_PREVISAO_RECEBTO_GRID WHERE PRec_Numero_RO IS NOT NULL GROUP BY 1, 2, 3, 4, 5) v"
        "   ON v.PRec_Numero_RO = pr.PRec_Numero_RO AND v.PRec_Data_RO = pr.PRec_Data_RO AND v.PRec_Data_Pag = pr.PRec_Data_Pag"
        "  AND v.Loj_Numero_Loja = pr.Loj_Numero_Loja AND v.Adm_Codigo_Admin = pr.Adm_Codigo_Admin"
        " WHERE v.bruto <> ROUND(pr.PRec_Valor_Bruto * 100) OR v.liquido <> ROUND(pr.PRec_Valor_Liquido * 100)"
        "    OR v.credito <> ROUND(pr.PRec_Valor_Credito * 100)";
    const char* foraDoResumo =
        "SELECT COUNT(*) FROM VW_LJ_PREVISAO_RECEBTO_GRID v JOIN CNC_PREVISAO_RECEBIMENTO pr"
        "   ON v.PRec_Numero_RO = pr.PRec_Numero_RO AND v.PRec_Data_RO = pr.PRec_Data_RO AND v.PRec_Data_Pag = pr.PRec_Data_Pag"
        "  AND v.Loj_Numero_Loja = pr.Loj_Numero_Loja AND v.Adm_Codigo_Admin = pr.Adm_Codigo_Admin"
        " WHERE v.valor_liquido_rv * pr.PRec_Valor_Liquido < 0 OR ABS(ROUND(v.valor_liquido_rv * 100)) > ABS(ROUND(pr.PRec_Valor_Liquido * 100))";
    const auto linhas = [this](const QString& sql) { return scalar("SELECT COUNT(*) FROM (" + sql + ")").toInt(); };
    const auto vista = [this] {
        QStringList rows;
        const auto handle = dbengine::DatabaseHandle::open(databaseFile(), false);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle->db(), "SELECT * FROM VW_LJ_PREVISAO_RECEBTO_GRID", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
            rows << values.join(u'|');
        }
        sqlite3_finalize(stmt);
        rows.sort();
        return rows;
    };
    ASSERT_EQ(linhas("SELECT * FROM VW_LJ_PREVISAO_RECEBTO_GRID WHERE PRec_Numero_RO = 'RV1'"), 6);
    ASSERT_EQ(scalar(malRepartidos).toInt(), 0);

    struct Escrita {
        QString sql;
        bool comoEstava; // rewrites rows as they were: the view stays as it was
    };
    const std::vector<Escrita> escritas = {
        {"REPLACE INTO CNC_CONCIL_DETALHE SELECT * FROM CNC_CONCIL_DETALHE WHERE Conc_Id = 4", true},
        {"INSERT OR REPLACE INTO CNC_CONCIL_PARCELA SELECT * FROM CNC_CONCIL_PARCELA WHERE Conc_Id = 4 AND CParc_Numero_Parcela = 1", true},
        // With the references checked, the sale's REPLACE takes its detail and parcels with it.
        {"REPLACE INTO CNC_CONCIL_TRANSACAO SELECT * FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 10", false},
        {"PRAGMA foreign_keys = OFF; REPLACE INTO CNC_CONCIL_TRANSACAO SELECT * FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 5", true},
        {"UPDATE OR REPLACE CNC_CONCIL_PARCELA SET CParc_Numero_Parcela = 3 WHERE Conc_Id = 4 AND CParc_Numero_Parcela = 2", false},
        // Another id for the same sale: the old one goes, with its detail and parcels.
        {"INSERT OR REPLACE INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja)"
         " SELECT 90, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 9", false},
        // The same with the references unchecked: its detail and parcels stay, belonging to no sale.
        {"PRAGMA foreign_keys = OFF; INSERT OR REPLACE INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin,"
         " Conc_Data_Transacao, Loj_Numero_Loja) SELECT 95, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja"
         " FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 5", false},
        {"PRAGMA recursive_triggers = ON; REPLACE INTO CNC_CONCIL_PARCELA SELECT * FROM CNC_CONCIL_PARCELA WHERE Conc_Id = 3", true},
        // A forecast that takes another one's place under another number.
        {"REPLACE INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag,"
         " Loj_Numero_Loja) VALUES (2, '01', 'ZZ1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 10)", false},
        {previsao(3, "RV2", "2024-04-04", 37), false},
        // Days and products missing as Null beside the same missing as text, in one summary.
        {"PRAGMA foreign_keys = OFF; UPDATE CNC_CONCIL_PARCELA SET CParc_Data_Prev_Pag = '' WHERE Conc_Id = 6;"
         "UPDATE CNC_CONCIL_PARCELA SET CParc_Data_Prev_Pag = NULL WHERE Conc_Id = 7;"
         "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Data_Contabil = '', Prod_Codigo = '  ' WHERE Conc_Id = 6;"
         "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Data_Contabil = NULL, Prod_Codigo = NULL WHERE Conc_Id IN (7, 8)", false},
        {"UPDATE CNC_CONCIL_PARCELA SET CParc_Valor_Liquido = CParc_Valor_Liquido + 0.01", false},
        {"DELETE FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 2", false},
        {"UPDATE CNC_CONCIL_PARCELA SET CParc_Data_Contabil = '2024-04-05 00:00:00' WHERE Conc_Id = 3", false},
        {"UPDATE CNC_CONCIL_PARCELA SET CParc_Valor_Liquido = -CParc_Valor_Liquido, CParc_Data_Prev_Pag = NULL WHERE Conc_Id = 4"
         " AND CParc_Numero_Parcela = 1", false},
        {"UPDATE CNC_CONCIL_DETALHE SET CDet_Numero_RV = 'rv1  ' WHERE Conc_Id = 4", false},
        {"UPDATE CNC_CONCIL_DETALHE SET CDet_Numero_RV = 'RV3' WHERE Conc_Id = 6", false},
        // A detail that comes to name no summary, and one that comes to name one again.
        {"UPDATE CNC_CONCIL_DETALHE SET CDet_Numero_RV = NULL WHERE Conc_Id = 6", false},
        {"UPDATE CNC_CONCIL_DETALHE SET CDet_Numero_RV = 'RV2' WHERE Conc_Id = 6", false},
        {"DELETE FROM CNC_CONCIL_DETALHE WHERE Conc_Id = 7", false},
        {"UPDATE CNC_CONCIL_TRANSACAO SET Loj_Numero_Loja = 20 WHERE Conc_Id = 8", false},
        // A sale that changes its id before its detail and parcels follow it.
        {"PRAGMA foreign_keys = OFF; UPDATE CNC_CONCIL_TRANSACAO SET CSint_Tipo_Plano = '01', Conc_Id = 40 WHERE Conc_Id = 4", false},
        {"PRAGMA foreign_keys = OFF; UPDATE CNC_CONCIL_DETALHE SET Conc_Id = 40 WHERE Conc_Id = 4;"
         " UPDATE CNC_CONCIL_PARCELA SET Conc_Id = 40 WHERE Conc_Id = 4", false},
        {"DELETE FROM CNC_PREVISAO_RECEBIMENTO WHERE PRec_Id = 1", false},
    };
    for (const Escrita& escrita : escritas) {
        const QStringList antes = vista();
        {
            // Each write on a connection of its own, as another program makes it.
            const auto handle = dbengine::DatabaseHandle::open(databaseFile(), false);
            QString error;
            ASSERT_TRUE(handle->exec(escrita.sql.toUtf8().constData(), &error)) << escrita.sql.toStdString() << ": " << error.toStdString();
        }
        EXPECT_EQ(linhas(listadas + " EXCEPT " + contagem), 0) << escrita.sql.toStdString();
        EXPECT_EQ(linhas(QString::fromLatin1(contagem) + " EXCEPT " + listadas), 0) << escrita.sql.toStdString();
        EXPECT_EQ(scalar(malRepartidos).toInt(), 0) << escrita.sql.toStdString();
        EXPECT_EQ(scalar(foraDoResumo).toInt(), 0) << escrita.sql.toStdString();
        if (escrita.comoEstava)
            EXPECT_EQ(vista(), antes) << escrita.sql.toStdString();
    }
    EXPECT_EQ(linhas("SELECT * FROM VW_LJ_PREVISAO_RECEBTO_GRID WHERE PRec_Numero_RO = 'ZZ1'"), 0);
}

// A summary of many sales over many movement days shows in a row per day, each row with its
// part of the summary's values cut at the running weight of the days before it: the
// rounded cut at the day's end less the rounded cut before it, so that the rows add up to
// the summary's values to the cent.
TEST_F(SchemaTest, ASummaryOverManyDaysIsSharedOutByTheWeightOfEachDay)
{
    exec("INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja,"
         " Prod_Codigo, CSint_Tipo_Plano, CSint_Numero_Parcelas, CSint_Data_Contabil)"
         " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999)"
         " SELECT 1000 + i, 1000 + i, '01', date('2024-01-01', '+' || (i % 100) || ' days') || ' 10:00:00', 10, 'CC', '01', 1,"
         " date('2024-01-01', '+' || (i % 100) || ' days') || ' 00:00:00' FROM n;"
         "INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Numero_RV, CDet_Data_RV)"
         " SELECT Conc_Id, 'RVG', '2024-04-15 00:00:00' FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id >= 1000;"
         "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Data_Prev_Pag,"
         " CParc_Valor_Parcela, CParc_Valor_Liquido)"
         " SELECT Conc_Id, 1, '2024-05-15 00:00:00', '2024-05-15 00:00:00', 10 + Conc_Id % 97 + (Conc_Id % 13) / 100.0,"
         " round((10 + Conc_Id % 97 + (Conc_Id % 13) / 100.0) * 0.97, 2) FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id >= 1000;"
         "INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag,"
         " Loj_Numero_Loja, PRec_Valor_Bruto, PRec_Valor_Liquido, PRec_Valor_Credito) VALUES (1, '01', 'RVG',"
         " '2024-04-15 00:00:00', '2024-05-15 00:00:00', 10, 117246.63, 113729.23, 113700.01)");

    // Each day's gross and net in cents, from the parcels grouped plainly, in the days' order.
    const auto handle = dbengine::DatabaseHandle::open(databaseFile(), false);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle->db(),
                       "SELECT SUM(ROUND(p.CParc_Valor_Parcela * 100)), SUM(ROUND(p.CParc_Valor_Liquido * 100))"
                       " FROM CNC_CONCIL_TRANSACAO t JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = t.Conc_Id"
                       " WHERE t.Conc_Id >= 1000 GROUP BY t.CSint_Data_Contabil ORDER BY t.CSint_Data_Contabil",
                       -1, &stmt, nullptr);
    std::vector<std::pair<long long, long long>> dias;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        dias.emplace_back(sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1));
    sqlite3_finalize(stmt);
    ASSERT_EQ(dias.size(), 100u);
    // The cuts of an amount in cents at the running weights, rounded half away from zero.
    const auto partes = [&dias](long long valor, bool bruto) {
        long long todo = 0;
        for (const auto& d : dias)
            todo += bruto ? d.first : d.second;
        const auto corte = [&](long long peso) {
            const __int128 produto = __int128(valor) * peso;
            return static_cast<long long>((produto * 2 + todo) / (todo * 2));
        };
        QStringList texto;
        long long antes = 0;
        for (const auto& d : dias) {
            const long long fim = antes + (bruto ? d.first : d.second);
            texto << QString::number(corte(fim) - corte(antes));
            antes = fim;
        }
        return texto.join(u' ');
    };

    sqlite3_prepare_v2(handle->db(),
                       "SELECT CAST(ROUND(valor_bruto_rv * 100) AS INTEGER), CAST(ROUND(valor_liquido_rv * 100) AS INTEGER),"
                       " CAST(ROUND(valor_credito * 100) AS INTEGER) FROM VW_LJ_PREVISAO_RECEBTO_GRID"
                       " WHERE PRec_Numero_RO = 'RVG' ORDER BY data_transacao",
                       -1, &stmt, nullptr);
    QStringList bruto, liquido, credito;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        bruto << QString::number(sqlite3_column_int64(stmt, 0));
        liquido << QString::number(sqlite3_column_int64(stmt, 1));
        credito << QString::number(sqlite3_column_int64(stmt, 2));
    }
    sqlite3_finalize(stmt);
    EXPECT_EQ(bruto.join(u' '), partes(11724663, true));
    EXPECT_EQ(liquido.join(u' '), partes(11372923, false));
    EXPECT_EQ(credito.join(u' '), partes(11370001, false));
}
