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

// The store's receivables read each group of a summary's parcels, with its running and whole
// sums over the summary and its forecast's id, from a table that triggers keep as
// transactions, details, parcels and forecasts are written. After writes of every kind, in
// any order, it holds what a count made afresh from the rows (the table made again from
// nothing by an upgrade) holds.
TEST_F(SchemaTest, TheSummariesGroupsAreWhatAFreshCountGivesAfterEveryKindOfWrite)
{
    exec("INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja) VALUES (20, 'Norte');");
    const auto previsao = [](int id, const char* ro, const char* pagamento) {
        return QStringLiteral("INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO,"
                              " PRec_Data_Pag, Loj_Numero_Loja) VALUES (%1, '01', '%2', '2024-03-05 00:00:00', '%3 00:00:00', 10)")
            .arg(id).arg(QLatin1String(ro), QLatin1String(pagamento));
    };
    // A forecast that comes before its summary's sales.
    exec(previsao(1, "RV1", "2024-04-04"));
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
                                " %4, %5, '2024-03-05 00:00:00')")
                     .arg(id).arg(n).arg(n - 1).arg(valor / parcelas).arg(valor / parcelas * 0.97));
    };
    venda(2, 10, "2024-03-05", "01", 1, "RV1", 100);
    venda(3, 10, "2024-03-06", "01", 1, "RV1", -99);
    venda(4, 10, "2024-03-05", "03", 3, "RV1", 300);
    venda(5, 10, "2024-03-07", "01", 1, "RV1", 50.05);
    venda(6, 10, "2024-03-05", "01", 1, "RV2", 10);
    venda(7, 10, "2024-03-08", "01", 1, "RV2", 20);
    // A sale whose parcel comes before its detail.
    exec("INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja,"
         " Prod_Codigo, CSint_Tipo_Plano, CSint_Data_Contabil) VALUES (8, 8, '01', '2024-03-09 10:00:00', 10, 'CC', '01',"
         " '2024-03-09 00:00:00');"
         "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Valor_Parcela,"
         " CParc_Valor_Liquido, CParc_Data_RV) VALUES (8, 1, '2024-04-04 00:00:00', 7, 6.5, '2024-03-05 00:00:00');"
         "INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Numero_RV) VALUES (8, 'RV2');");
    // Summaries of several groups, shared out among them.
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM CNC_RESUMO_PARCELAS WHERE RPar_Resumo_Parcelas > RPar_Parcelas").toInt(), 7);
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM CNC_RESUMO_PARCELAS WHERE PRec_Id = 1").toInt(), 4);
    const QStringList escritas = {
        previsao(2, "rv2", "2024-04-04"),
        "UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Data_Pag = '2024-05-04 00:00:00' WHERE PRec_Id = 1",
        "DELETE FROM CNC_CONCIL_TRANSACAO WHERE Conc_Id = 2",
        "UPDATE CNC_CONCIL_PARCELA SET CParc_Data_Contabil = '2024-04-05 00:00:00' WHERE Conc_Id = 3",
        "UPDATE CNC_CONCIL_PARCELA SET CParc_Valor_Liquido = -CParc_Valor_Liquido, CParc_Data_Prev_Pag = NULL WHERE Conc_Id = 4"
        " AND CParc_Numero_Parcela = 2",
        "DELETE FROM CNC_CONCIL_PARCELA WHERE Conc_Id = 4 AND CParc_Numero_Parcela = 3",
        "UPDATE CNC_CONCIL_DETALHE SET CDet_Numero_RV = 'rv2  ' WHERE Conc_Id = 5",
        "UPDATE CNC_CONCIL_DETALHE SET CDet_Numero_RV = 'RV3' WHERE Conc_Id = 6",
        "DELETE FROM CNC_CONCIL_DETALHE WHERE Conc_Id = 7",
        "UPDATE CNC_CONCIL_TRANSACAO SET Loj_Numero_Loja = 20, CSint_Data_Contabil = NULL WHERE Conc_Id = 8",
        "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Tipo_Plano = '01', Prod_Codigo = NULL WHERE Conc_Id = 4",
        "UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Id = 12 WHERE PRec_Id = 2",
        previsao(3, "RV1", "2024-04-05"),
        "DELETE FROM CNC_PREVISAO_RECEBIMENTO WHERE PRec_Id = 12",
    };
    // The groups one database holds and the other does not (in the table's own comparison).
    const auto aMais = [](sqlite3* db, const char* de, const char* menos) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = QStringLiteral("SELECT COUNT(*) FROM (SELECT * FROM %1.CNC_RESUMO_PARCELAS EXCEPT SELECT * FROM %2.CNC_RESUMO_PARCELAS)")
                                   .arg(QLatin1String(de), QLatin1String(menos)).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW) {
            sqlite3_finalize(stmt);
            return -1;
        }
        const int n = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    };
    const QString copia = path(QStringLiteral("recontada.db"));
    for (const QString& escrita : escritas) {
        exec(escrita);
        // The same rows in a copy whose table an upgrade makes again from nothing.
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(databaseFile(), copia));
        {
            const auto handle = dbengine::DatabaseHandle::open(copia, false);
            ASSERT_TRUE(handle);
            for (const char* tabela : {"CONCIL_PARCELA", "CONCIL_DETALHE", "CONCIL_TRANSACAO", "PREVISAO_RECEBIMENTO"})
                for (const char* gatilho : {"I", "D", "U"})
                    ASSERT_TRUE(handle->exec(QStringLiteral("DROP TRIGGER TR_CNC_%1_RESUMO_%2").arg(QLatin1String(tabela), QLatin1String(gatilho)).toUtf8().constData()));
            ASSERT_TRUE(handle->exec("DROP TABLE CNC_RESUMO_PARCELAS; DELETE FROM ENG_MIGRATIONS WHERE NUMBER IN (95, 96)"));
        }
        dbengine::upgradeDatabase(copia, databaseSource());
        const auto handle = dbengine::DatabaseHandle::open(databaseFile(), false);
        ASSERT_TRUE(handle->exec(QStringLiteral("ATTACH '%1' AS recontada").arg(copia).toUtf8().constData()));
        EXPECT_EQ(aMais(handle->db(), "main", "recontada"), 0) << escrita.toStdString();
        EXPECT_EQ(aMais(handle->db(), "recontada", "main"), 0) << escrita.toStdString();
    }
}
