/*
 * Calls the user procedures on the fixture's database through a session, each call written as the
 * procedure name followed by comma-separated literal arguments. SetUp seeds one profile and one
 * user with known dates, counter and change stamp. Each test then calls a procedure and reads
 * Maria's row back with plain queries. The tests cover lookup by login, the status update, the
 * password history, the guarded rewrite and the output-file lookup.
 */
#include "dbengine/Session.h"
#include "support/DatabaseFixture.h"

// The user procedures as the client calls them: command texts in the T-SQL form.
class UsuarioProceduresTest : public DatabaseFixture {
protected:
    // Seeds profile 7 and user Maria with counter 2, last access 2025-01-10, activation 2025-01-01
    // and change stamp 2025-01-01 08:00:00; every check below compares against exactly these
    // values.
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        exec("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (7, 'Consulta')");
        exec("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Usu_Nome_Completo, Perf_Codigo_Interno_Perfil, Usu_Habilitado, "
             "Usu_Senha, Usu_Qtd_Acesso_Neg, Usu_Data_Acesso, Usu_Data_Ativacao, Data_Hora_Altr) VALUES "
             "('Maria', 'Maria Souza', 7, 'S', 'hash-antigo', 2, '2025-01-10 00:00:00', '2025-01-01 00:00:00', "
             "'2025-01-01 08:00:00')");
        session = openSession();
    }

    dbengine::ResultSetPtr rodar(const QString& comando) { return session->execute(comando).rows; }
    // Reads one column of the row whose login is exactly 'Maria'.
    QVariant coluna(const QString& nome) { return scalar("SELECT " + nome + " FROM CNC_USUARIO WHERE Usu_Nome_Usuario = 'Maria'"); }

    std::shared_ptr<dbengine::Session> session;
};

TEST_F(UsuarioProceduresTest, UserIsFoundWithoutRegardToCaseWithBothProfileColumns)
{
    // Exact case, all capitals and a trailing space each find the single row, and the stored login
    // comes back as 'Maria'.
    for (const QString& login : {QStringLiteral("Maria"), QStringLiteral("MARIA"), QStringLiteral("maria ")}) {
        const auto rows = rodar("CNC_CONS_USU '" + login + "'");
        ASSERT_EQ(rows->rowCount(), 1) << login.toStdString();
        EXPECT_EQ(rows->value(0, rows->columnIndex("Usu_Nome_Usuario")).toString(), "Maria");
        EXPECT_EQ(rows->value(0, rows->columnIndex("Perf_Codigo_Interno_Perfil")).toInt(), 7);
        // The result holds the user's profile column and the profile table's code, 7 in each.
        EXPECT_EQ(rows->value(0, rows->columnIndex("Codigo_Perfil")).toInt(), 7);
    }
    // A prefix does not match, and the doubled quote is part of the login, not the end of the
    // literal, so no row comes back.
    EXPECT_EQ(rodar("CNC_CONS_USU 'Mari'")->rowCount(), 0);
    EXPECT_EQ(rodar("CNC_CONS_USU 'O''Brien'")->rowCount(), 0);
    exec("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario) VALUES ('Joao')");
    // NULL as the login lists every user: Maria plus Joao makes 2.
    EXPECT_EQ(rodar("CNC_CONS_USU NULL")->rowCount(), 2);
}

TEST_F(UsuarioProceduresTest, StatusUpdateKeepsEveryColumnGivenAsNull)
{
    // Arguments in order are enabled flag, last access, activation, password hash, counter and
    // login; each NULL keeps its column, so only the counter changes, to 3.
    session->execute("CNC_ATU_USUARIO NULL, NULL, NULL, NULL, 3, 'maria'");
    EXPECT_EQ(coluna("Usu_Qtd_Acesso_Neg").toInt(), 3);
    EXPECT_EQ(coluna("Usu_Habilitado").toString(), "S");
    EXPECT_EQ(coluna("Usu_Senha").toString(), "hash-antigo");
    EXPECT_EQ(coluna("Usu_Data_Acesso").toDateTime().toString("yyyy-MM-dd HH:mm:ss"), "2025-01-10 00:00:00");
    // The last access and the counter are no change of the row for the register.
    EXPECT_EQ(coluna("Data_Hora_Altr").toDateTime().toString("yyyy-MM-dd HH:mm:ss"), "2025-01-01 08:00:00");

    // Dates are given day/month/year, so '15/06/2025' is stored as 2025-06-15 00:00:00.
    session->execute("CNC_ATU_USUARIO 'N', '15/06/2025', '14/06/2025', 'hash-novo', 0, 'Maria'");
    EXPECT_EQ(coluna("Usu_Habilitado").toString(), "N");
    EXPECT_EQ(coluna("Usu_Data_Acesso").toDateTime().toString("yyyy-MM-dd HH:mm:ss"), "2025-06-15 00:00:00");
    EXPECT_EQ(coluna("Usu_Data_Ativacao").toDateTime().toString("yyyy-MM-dd HH:mm:ss"), "2025-06-14 00:00:00");
    EXPECT_EQ(coluna("Usu_Senha").toString(), "hash-novo");
    EXPECT_EQ(coluna("Usu_Qtd_Acesso_Neg").toInt(), 0);
    // In the yyyy-MM-dd HH:mm:ss form text order is time order, so a greater string means the
    // stamp moved forward.
    EXPECT_GT(coluna("Data_Hora_Altr").toDateTime().toString("yyyy-MM-dd HH:mm:ss"), "2025-01-01 08:00:00");
}

TEST_F(UsuarioProceduresTest, HistoryKeepsEveryPasswordAndAnswersTheLastFiveNewestFirst)
{
    for (int i = 1; i <= 7; ++i)
        session->execute(QStringLiteral("SP_CNC_USUARIO_SENHAS_INC 'MARIA', 'h%1'").arg(i));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_USUARIO_SENHAS WHERE Usu_Nome_Usuario = 'Maria'").toInt(), 7);
    const auto rows = rodar("CNC_CONS_USUARIO_SENHAS 'maria'");
    // Of seven passwords only the last five come back, newest first: h7, h6, h5, h4, h3.
    ASSERT_EQ(rows->rowCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows->value(i, 0).toString(), QStringLiteral("h%1").arg(7 - i));

    try {
        // A login with no user row is refused with native error 50000 instead of getting a history
        // row.
        session->execute("SP_CNC_USUARIO_SENHAS_INC 'Ninguem', 'h'");
        ADD_FAILURE() << "a history row for a missing user was accepted";
    } catch (const dbengine::EngineError& erro) {
        EXPECT_EQ(erro.nativeNumber(), 50000);
    }
}

TEST_F(UsuarioProceduresTest, RewriteIsRefusedWhenTheRowChangedSinceItWasRead)
{
    // Twelve arguments, each padded with spaces before its comma; the eleventh, filled in by arg,
    // is the change stamp the caller read, written day/month/year.
    const QString reescrita = "SP_CNC_USUARIO_ALT 'Maria'          , 'Maria d''Ávila'          , 'hash-novo'          , "
                              "'Gerente'          , 'TI'          , '5555'          , '12'          , 'CC1'          , "
                              "'7'          , 'Raizu'          , '%1'          , 'S'";
    try {
        // One second before the stored 08:00:00, so the row counts as changed since it was read
        // and nothing is written.
        session->execute(reescrita.arg("01/01/2025 07:59:59"));
        ADD_FAILURE() << "a stale rewrite was accepted";
    } catch (const dbengine::EngineError& erro) {
        EXPECT_EQ(erro.nativeNumber(), 50000);
        EXPECT_EQ(erro.text(), "Registro alterado por outro usuário.");
    }
    EXPECT_EQ(coluna("Usu_Senha").toString(), "hash-antigo");

    // With the exact stored stamp the rewrite is written, the doubled quote becomes one quote, and
    // the tenth argument is recorded as the user who changed the row.
    session->execute(reescrita.arg("01/01/2025 08:00:00"));
    EXPECT_EQ(coluna("Usu_Nome_Completo").toString(), "Maria d'Ávila");
    EXPECT_EQ(coluna("Usu_Senha").toString(), "hash-novo");
    EXPECT_EQ(coluna("Usu_Cargo").toString(), "Gerente");
    EXPECT_EQ(coluna("Usuario_Altr").toString(), "Raizu");
    EXPECT_GT(coluna("Data_Hora_Altr").toString(), "2025-01-01 08:00:00");
}

TEST_F(UsuarioProceduresTest, OutputFileDefinitionsFilterByEachGivenArgument)
{
    EXPECT_EQ(rodar("CNC_CONS_ARQS NULL, NULL, NULL")->rowCount(), 0);
    exec("INSERT INTO CNC_ARQUIVOS_SAIDA (ArqS_Nome_Exportacao, ArqS_Descricao, ArqS_Nome_Executavel, ArqS_F_Proc_Local) "
         "VALUES ('CONTABIL', 'Contábil', 'expcont', 1), ('FISCAL', 'Fiscal', 'expfisc', 0)");
    // Arguments are export name, executable name and local-processing flag; NULL skips a filter,
    // so each single filter here picks one of the two rows.
    EXPECT_EQ(rodar("CNC_CONS_ARQS NULL, NULL, NULL")->rowCount(), 2);
    EXPECT_EQ(rodar("CNC_CONS_ARQS 'FISCAL', NULL, NULL")->rowCount(), 1);
    EXPECT_EQ(rodar("CNC_CONS_ARQS NULL, 'expcont', NULL")->rowCount(), 1);
    const auto locais = rodar("CNC_CONS_ARQS NULL, NULL, 1");
    ASSERT_EQ(locais->rowCount(), 1);
    EXPECT_EQ(locais->value(0, locais->columnIndex("ArqS_Nome_Exportacao")).toString(), "CONTABIL");
}
