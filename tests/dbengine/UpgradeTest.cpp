/*
 * Tests that upgradeDatabase brings a database made by an older program up to date. The fixture
 * loads that program's dump into a temporary "dados" folder, sets a login on it, and copies the
 * project's database source folder to "fonte", where a test may add migrations or procedures. The
 * first test checks that the later migrations run in name order, that user rows survive, and that
 * a second run applies nothing. The other two check that a database holding a newer migration, or
 * a migration that fails, is refused and left as it was, reading the message that upgradeError
 * catches.
 */
#include "EngineFixture.h"

#include "dbengine/ConnectionString.h"
#include "dbengine/DatabaseHandle.h"
#include "dbengine/Initializer.h"
#include "dbengine/Logins.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using dbengine::Dialect;

namespace {

// SetUp gives this value to setLogin, and every session's connection string carries the same
// value.
const QString kPassword = QStringLiteral("senha-de-teste");

// A program folder holding the database an older program made (tests/dbengine/upgrade),
// and a copy of the project's database source folder that a test may add files to.
class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The "database" check is what stops the tests when the variable is unset, because a bare
        // QDir still points somewhere.
        const QDir root(qEnvironmentVariable("QUOVEN_SOURCE_DIR"));
        ASSERT_TRUE(root.exists(QStringLiteral("database"))) << "QUOVEN_SOURCE_DIR is not set (run the tests through ctest)";
        // The folder is made first because SQLite cannot create the database file in a folder that
        // does not exist.
        QDir().mkpath(m_folder.filePath(QStringLiteral("dados")));
        {
            // The handle belongs to this block, so it is closed before the tests reopen the file
            // through sessions and upgradeDatabase.
            auto handle = dbengine::DatabaseHandle::open(databaseFile(), true);
            ASSERT_TRUE(handle);
            QFile dump(root.filePath(QStringLiteral("tests/dbengine/upgrade/eb461fc.sql")));
            ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
            QString error;
            // exec runs the whole dump as one script; readAll's bytes end with a null, as
            // constData needs.
            ASSERT_TRUE(handle->exec(dump.readAll().constData(), &error)) << error.toStdString();
            dbengine::setLogin(handle->db(), QStringLiteral("quoven"), kPassword);
        }
        // Tests write into the copy, so the project's own source folder is never changed.
        copyFolder(root.filePath(QStringLiteral("database")), source());
    }

    QString databaseFile() const { return m_folder.filePath(QStringLiteral("dados/quoven.db")); }
    QString source() const { return m_folder.filePath(QStringLiteral("fonte")); }

    // An ASSERT failure here returns from write only: the failure is recorded, but the calling
    // test goes on.
    void write(const QString& relative, const QByteArray& text) const
    {
        const QString file = QDir(source()).filePath(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    }

    // Opens a session as login "quoven" with kPassword on the database under the temporary folder;
    // the dialect decides the syntax, for example the Oracle CALL in the first test.
    std::shared_ptr<dbengine::Session> openSession(Dialect dialect = Dialect::SqlServer) const
    {
        return dbengine::Session::open(
            dbengine::makeConnectionString(dialect, QStringLiteral("dados"), QStringLiteral("quoven"), QStringLiteral("quoven"), kPassword),
            m_folder.path());
    }

    // Returns the InitError's message, or an empty string when the upgrade succeeds; any other
    // exception passes through to the test.
    QString upgradeError() const
    {
        try {
            dbengine::upgradeDatabase(databaseFile(), source());
        } catch (const dbengine::InitError& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

    // What a user wrote before the upgrade, read back through the engine.
    QString userRows() const
    {
        // A fresh session on each call reads what is on disk after each upgrade.
        const auto session = openSession();
        QStringList out;
        for (const char* sql : {
                 "SELECT Usu_Nome_Usuario, Usu_Nome_Completo, Perf_Codigo_Interno_Perfil, Usu_Senha, Usu_Data_Acesso FROM CNC_USUARIO",
                 "SELECT Usu_Nome_Usuario, Usu_Senha, Data_Hora_Inclusao FROM CNC_USUARIO_SENHAS",
                 "SELECT Codigo_Perfil, Descricao FROM FJX_PERFIL",
                 "SELECT Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema FROM FJX_OPCAO_MENU_PERFIL",
                 "SELECT Adm_Codigo_Admin, Adm_Nome_Administradora FROM CNC_Administradora",
                 "SELECT usu_nome_usuario, Adm_Codigo_Admin FROM CNC_Usuario_Admin",
                 "SELECT Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup FROM CNC_LOJA ORDER BY 1",
                 "SELECT ArqS_Nome_Exportacao, ArqS_Ultimo_Sequencial, Data_Hora_Altr FROM CNC_ARQUIVOS_SAIDA",
                 "SELECT Valor_Config FROM CNC_CONFIG WHERE Tipo_Config = 15",
             }) {
            const auto rows = session->execute(QLatin1String(sql)).rows;
            // Rows of all the queries follow one another in query order; only the CNC_LOJA query
            // sets its own order.
            for (int r = 0; r < rows->rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < rows->columnCount(); ++c)
                    row << rows->value(r, c).toString();
                // A null value turns into empty text, so store 10's missing parent shows as
                // "10,Matriz," with nothing after the last comma.
                out << row.join(u',');
            }
        }
        return out.join(u'\n');
    }

private:
    // Copies every file from the subfolders too, rebuilding its relative path under the target;
    // the result of QFile::copy is not checked.
    static void copyFolder(const QString& from, const QString& to)
    {
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
    }

    // m_dir is declared before m_folder, so it is built first and m_folder can take its path.
    QTemporaryDir m_dir;
    QDir m_folder{m_dir.path()};
};

TEST_F(UpgradeTest, BringsAnOlderDatabaseUpToDateKeepingItsRows)
{
    // The dump's rows as userRows joins them: the last line, "60", is the single CNC_CONFIG value
    // of type 15.
    const QString expected = QStringLiteral(
        "Ana,Ana Araújo,7,$argon2id$hash-antigo,2024-03-01T09:15:00.000\n"
        "Ana,$argon2id$hash-anterior,2024-02-01T10:00:00.000\n"
        "7,Conciliação\n"
        "1100,7,QUOVEN_SQL\n"
        "01,Administradora Açaí\n"
        "ana,01\n"
        "10,Matriz,\n"
        "11,Filial Sul,10\n"
        "EXP_VENDAS,42,2024-01-15T08:00:00.000\n"
        "60");
    // A migration and a procedure that the older program did not have.
    write(QStringLiteral("schema/90_lote.sql"),
          "CREATE TABLE CNC_LOTE (Lote_Id INTEGER PRIMARY KEY, Lote_Nome VARCHAR(20) NOT NULL, Lote_Data DATETIME);\n"
          "CREATE INDEX IX_CNC_LOTE_NOME ON CNC_LOTE (Lote_Nome);\n"
          "INSERT INTO CNC_LOTE (Lote_Nome, Lote_Data) SELECT Loj_Nome_Loja, '2024-04-01 00:00:00' FROM CNC_LOJA;");
    // The procedure reads CNC_LOTE, which only exists after migration 90 has run.
    write(QStringLiteral("procedures/lote/CNC_CONS_LOTE.sql"),
          "PROCEDURE CNC_CONS_LOTE (@Nome VARCHAR(20))\nAS\nSELECT Lote_Nome, Lote_Data FROM CNC_LOTE WHERE Lote_Nome = @Nome;");

    // The older program had the migrations up to 41: every later one runs, in its order.
    QStringList novas;
    const QDir migracoes(QDir(source()).filePath(QStringLiteral("schema")));
    // Entries come sorted by name, the order report.migrations must have. The number is the text
    // before the first '_': "90_lote.sql" gives 90, which is past 41 and so is listed.
    for (const QString& arquivo : migracoes.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (arquivo.section(u'_', 0, 0).toInt() > 41)
            novas << arquivo;
    ASSERT_TRUE(novas.contains(QStringLiteral("90_lote.sql")));

    const dbengine::UpgradeReport report = dbengine::upgradeDatabase(databaseFile(), source());
    EXPECT_EQ(report.migrations, novas) << "00 to 41 count as applied";
    EXPECT_TRUE(report.rebuiltTables.contains(QStringLiteral("CNC_USUARIO")));
    EXPECT_EQ(userRows(), expected);

    // The older rows now compare as the servers do, and the new procedure answers.
    const auto session = openSession();
    // 'ANA  ', differing from the stored 'Ana' in case and in its trailing spaces, still finds
    // exactly one user.
    EXPECT_EQ(session->execute(QStringLiteral("CNC_CONS_USU 'ANA  '")).rows->rowCount(), 1);
    // 'matriz' finds the 'Matriz' row that migration 90 copied from CNC_LOJA; column 1 is
    // Lote_Data, read back as a date and time.
    const auto lote = session->execute(QStringLiteral("CNC_CONS_LOTE 'matriz'")).rows;
    ASSERT_EQ(lote->rowCount(), 1);
    EXPECT_EQ(lote->value(0, 1), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    // The same procedure answers under the Oracle dialect's CALL syntax.
    EXPECT_EQ(openSession(Dialect::Oracle)->execute(QStringLiteral("CALL CNC_CONS_LOTE('matriz')")).rows->rowCount(), 1);
    // Seed rows missing from the older database are there, the user's change kept.
    EXPECT_GT(session->execute(QStringLiteral("SELECT COUNT(*) FROM FJX_OPCAO_MENU")).rows->value(0, 0).toInt(), 50);
    // The new procedure is registered exactly once.
    EXPECT_EQ(session->execute(QStringLiteral("SELECT COUNT(*) FROM ENG_PROCEDURES WHERE NAME = 'CNC_CONS_LOTE'")).rows->value(0, 0), 1);

    // A second upgrade has nothing to apply and changes nothing.
    const dbengine::UpgradeReport again = dbengine::upgradeDatabase(databaseFile(), source());
    // A second run finds nothing newer to run or rebuild, and the rows and integrity check stay as
    // they were.
    EXPECT_TRUE(again.migrations.isEmpty());
    EXPECT_TRUE(again.rebuiltTables.isEmpty());
    EXPECT_EQ(userRows(), expected);
    EXPECT_EQ(openSession()->execute(QStringLiteral("PRAGMA integrity_check")).rows->value(0, 0), QStringLiteral("ok"));
}

TEST_F(UpgradeTest, RefusesADatabaseNewerThanTheProgramAndLeavesItAsItWas)
{
    // The first upgrade has to succeed, so that 999 is the only migration newer than the program.
    ASSERT_EQ(upgradeError(), QString());
    auto handle = dbengine::DatabaseHandle::open(databaseFile(), false);
    // Records a migration number the source folder does not have; the handle is closed before the
    // upgrade opens the file.
    ASSERT_TRUE(handle->exec("INSERT INTO ENG_MIGRATIONS (NUMBER, NAME) VALUES (999, '999_futuro.sql')"));
    handle.reset();
    const QString before = userRows();
    // On failure upgradeError runs a second time, only to print the message.
    EXPECT_TRUE(upgradeError().contains(QLatin1String("the database holds migration 999, newer than this program")))
        << upgradeError().toStdString();
    EXPECT_EQ(userRows(), before);
}

TEST_F(UpgradeTest, AFailingMigrationChangesNothing)
{
    write(QStringLiteral("schema/91_quebra.sql"),
          "ALTER TABLE CNC_LOJA ADD COLUMN Loj_Regiao VARCHAR(10);\nUPDATE CNC_LOJA SET Loj_Nada = 1;");
    const QString error = upgradeError();
    EXPECT_TRUE(error.contains(QLatin1String("schema/91_quebra.sql:2: no such column: Loj_Nada"))) << error.toStdString();
    // Still the older database: no migration recorded, its tables as they were.
    const auto handle = dbengine::DatabaseHandle::open(databaseFile(), false);
    EXPECT_FALSE(handle->exec("SELECT Loj_Regiao FROM CNC_LOJA"));
    EXPECT_FALSE(handle->exec("SELECT * FROM ENG_MIGRATIONS"));

    // Rewritten, migration 91 is refused before it runs, because a schema file may not name a
    // collation.
    write(QStringLiteral("schema/91_quebra.sql"), "CREATE TABLE X (A VARCHAR(2) COLLATE NOCASE);");
    EXPECT_TRUE(upgradeError().contains(QLatin1String("schema/91_quebra.sql:1: a schema file may not hold a COLLATE clause")));
}

} // namespace
