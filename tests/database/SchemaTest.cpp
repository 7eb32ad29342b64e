#include "dbengine/DatabaseHandle.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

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
