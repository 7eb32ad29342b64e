#include "EngineFixture.h"

#include "dbengine/ConnectionString.h"
#include "dbengine/DatabaseHandle.h"
#include "dbengine/ProgressHook.h"

#include <QFile>
#include <QThread>
#include <atomic>
#include <thread>

using dbengine::Dialect;
using dbengine::Session;

namespace {

class ConnectionTest : public EngineFixture {};

TEST_F(ConnectionTest, OpensTheDatabaseInBothDialects)
{
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        EXPECT_EQ(session->dialect(), dialect);
        const auto outcome = session->execute(QStringLiteral("SELECT COUNT(*) FROM LOJA"));
        ASSERT_TRUE(outcome.rows) << dialectName(dialect);
        EXPECT_EQ(outcome.rows->value(0, 0).toInt(), 3);
    }
}

TEST_F(ConnectionTest, ReadsKeysWithoutRegardToCaseAndIgnoresUnknownOnes)
{
    const QString spelled = QStringLiteral(" provider = sqloledb.1 ; DATA SOURCE = dados ; initial catalog=quoven;"
                                           "Persist Security Info=False; user id = QUOVEN ;pwd=%1;Application Name=x")
                                .arg(password());
    EXPECT_EQ(Session::open(spelled, folder())->dialect(), Dialect::SqlServer);

    // Oracle strings have no catalog: the data source names the file, with or without ".db",
    // relative to the program folder or absolute.
    for (const QString& source : {QStringLiteral("dados/quoven"), QStringLiteral("dados/quoven.db"), databaseFile()}) {
        const QString oracle = QStringLiteral("Provider=OraOLEDB.Oracle;Data Source=%1;User ID=quoven;Password=%2")
                                   .arg(source, password());
        EXPECT_EQ(Session::open(oracle, folder())->dialect(), Dialect::Oracle) << source.toStdString();
    }
}

TEST_F(ConnectionTest, ReportsWhatFailedAsTheServerWould)
{
    const QString pw = password();
    writeFile(QStringLiteral("dados/lixo.db"), "this is no database file at all, only text........");
    QDir().mkpath(path(QStringLiteral("dados/sub")));
    struct Case {
        const char* what;
        QString connection;
        int number;
        QString text;
    };
    const Case cases[] = {
        {"no such server folder", "Provider=SQLOLEDB;Data Source=nada;Initial Catalog=quoven;User ID=quoven;Password=" + pw,
         11, "Server 'nada' was not found or is not accessible. Verify that the server name is correct."},
        {"empty string", "", 11, "Server '' was not found or is not accessible. Verify that the server name is correct."},
        {"no such catalog", "Provider=SQLOLEDB;Data Source=dados;Initial Catalog=outra;User ID=quoven;Password=" + pw,
         4060, "Cannot open database \"outra\" requested by the login. The login failed."},
        {"catalog holding a path", "Provider=SQLOLEDB;Data Source=dados/sub;Initial Catalog=../quoven;User ID=quoven;Password=" + pw,
         4060, "Cannot open database \"../quoven\" requested by the login. The login failed."},
        {"file is no database", "Provider=SQLOLEDB;Data Source=dados;Initial Catalog=lixo;User ID=quoven;Password=" + pw,
         4060, "Cannot open database \"lixo\" requested by the login. The login failed."},
        {"wrong password", "Provider=SQLOLEDB;Data Source=dados;Initial Catalog=quoven;User ID=quoven;Password=x" + pw,
         18456, "Login failed for user 'quoven'."},
        {"password in other case", "Provider=SQLOLEDB;Data Source=dados;Initial Catalog=quoven;User ID=quoven;Password=" + pw.toUpper(),
         18456, "Login failed for user 'quoven'."},
        {"unknown login", "Provider=SQLOLEDB;Data Source=dados;Initial Catalog=quoven;User ID=ninguem;Password=" + pw,
         18456, "Login failed for user 'ninguem'."},
        {"no login", "Provider=SQLOLEDB;Integrated Security=SSPI;Data Source=dados;Initial Catalog=quoven",
         18456, "Login failed for user ''."},
        {"oracle: no such folder", "Provider=MSDAORA.1;Data Source=nada/quoven;User ID=quoven;Password=" + pw,
         12154, "ORA-12154: TNS:could not resolve the connect identifier specified"},
        {"oracle: no such file", "Provider=MSDAORA.1;Data Source=dados/outra;User ID=quoven;Password=" + pw,
         12514, "ORA-12514: TNS:listener does not currently know of service requested in connect descriptor"},
        {"oracle: wrong password", "Provider=OraOLEDB.Oracle;Data Source=dados/quoven;User ID=quoven;Password=x",
         1017, "ORA-01017: invalid username/password; logon denied"},
    };
    for (const Case& c : cases) {
        const Failure failure = failureOf([&] { Session::open(c.connection, folder()); });
        EXPECT_EQ(failure.number, c.number) << c.what;
        EXPECT_EQ(failure.text, c.text) << c.what;
    }
}

TEST(ConnectionStringTest, ReadsQuotedValuesAndDecidesTheDialectByProvider)
{
    using dbengine::connectionValue;
    using dbengine::dialectOf;
    const QString text = QStringLiteral("Password=\"a;b\"\"c\";User ID = 'o''k' ;Data Source=x;VERSAO=1.00;");
    EXPECT_EQ(connectionValue(text, QStringLiteral("password")), QStringLiteral("a;b\"c"));
    EXPECT_EQ(connectionValue(text, QStringLiteral("USER ID")), QStringLiteral("o'k"));
    EXPECT_EQ(connectionValue(text, QStringLiteral("versao")), QStringLiteral("1.00"));
    EXPECT_EQ(connectionValue(text, QStringLiteral("Initial Catalog")), QString());

    EXPECT_EQ(dialectOf(QStringLiteral("Provider=OraOLEDB.Oracle;")), Dialect::Oracle);
    EXPECT_EQ(dialectOf(QStringLiteral("Provider=msdaora.1;")), Dialect::Oracle);
    EXPECT_EQ(dialectOf(QStringLiteral("Provider=MSDASQL.1;")), Dialect::SqlServer);
    EXPECT_EQ(dialectOf(QString()), Dialect::SqlServer);
    EXPECT_EQ(dialectOf(QStringLiteral("Provider=MSDAORA;Data Source=SQLOLEDB")), Dialect::SqlServer);

    // A password with ";" or quotes survives the round trip through a made connection string.
    const QString made = dbengine::makeConnectionString(Dialect::Oracle, QStringLiteral("dados"), QStringLiteral("q"),
                                                        QStringLiteral("u"), QStringLiteral(" p;w\"d'"));
    EXPECT_EQ(connectionValue(made, QStringLiteral("Password")), QStringLiteral(" p;w\"d'"));
    // So does every other value, in both forms: none adds a key of its own.
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto target = dbengine::parseConnectionString(
            dbengine::makeConnectionString(dialect, QStringLiteral("da;dos "), QStringLiteral("q'1"), QStringLiteral("u;UID=x"),
                                           QStringLiteral("p")),
            QStringLiteral("/base"));
        EXPECT_EQ(target.login, QStringLiteral("u;UID=x"));
        EXPECT_EQ(target.password, QStringLiteral("p"));
        EXPECT_EQ(target.databaseFile, QStringLiteral("/base/da;dos /q'1.db"));
    }

    // A key given twice, or under two of its names, takes its last value, as ADO has it.
    EXPECT_EQ(connectionValue(QStringLiteral("Password=a;Data Source=x;password=b;"), QStringLiteral("Password")),
              QStringLiteral("b"));
    const auto target = dbengine::parseConnectionString(
        QStringLiteral("Data Source=primeira;User ID=ana;Initial Catalog=q;UID=bia;Database=r;Server=segunda"), QStringLiteral("/base"));
    EXPECT_EQ(target.login, QStringLiteral("bia"));
    EXPECT_EQ(target.catalog, QStringLiteral("r"));
    EXPECT_EQ(target.dataSource, QStringLiteral("segunda"));
}

TEST_F(ConnectionTest, ACommandWithoutTimeLimitWaitsForAnotherProgramsLock)
{
    const auto other = dbengine::DatabaseHandle::open(databaseFile(), false);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec("BEGIN IMMEDIATE; DELETE FROM MOVIMENTO"));
    // The wait goes on past the moments the program is told of; here the other program
    // lets go at the third of them, and the command then runs.
    int told = 0;
    dbengine::setLockWaitHook([&] {
        if (++told == 3)
            other->exec("ROLLBACK");
    });
    const auto session = openSession();
    session->setCommandTimeout(0);
    EXPECT_EQ(session->execute(QStringLiteral("SP_CNC_LOJA_INC 4, 'Leste', 'LJ'")).rowsAffected, 1);
    dbengine::setLockWaitHook({});
    EXPECT_GE(told, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")), 3) << "the other program's change went back";
}

// The hook serves the windows' thread that installed it: a command of another thread (a
// report reading its rows) that waits for a lock only waits, and runs once the lock is free.
TEST_F(ConnectionTest, AnotherThreadsCommandOnlyWaitsForTheLock)
{
    const auto other = dbengine::DatabaseHandle::open(databaseFile(), false);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec("BEGIN IMMEDIATE; DELETE FROM MOVIMENTO"));
    std::atomic<int> told{0};
    std::atomic<int> toldElsewhere{0};
    const std::thread::id installer = std::this_thread::get_id();
    dbengine::setLockWaitHook([&] { ++(std::this_thread::get_id() == installer ? told : toldElsewhere); });
    const auto session = openSession();
    session->setCommandTimeout(0);
    std::atomic<bool> done{false};
    qint64 added = 0;
    std::thread worker([&] {
        added = session->execute(QStringLiteral("SP_CNC_LOJA_INC 4, 'Leste', 'LJ'")).rowsAffected;
        done = true;
    });
    // Long enough for many moments the installer would be told of.
    QThread::msleep(300);
    EXPECT_FALSE(done) << "the worker waits for the lock";
    other->exec("ROLLBACK");
    worker.join();
    dbengine::setLockWaitHook({});
    EXPECT_EQ(added, 1);
    EXPECT_EQ(toldElsewhere, 0);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOJA")), 4);
}

// Counts to two hundred thousand: long enough for the database to call the progress hook often.
const QString kLongCount = QStringLiteral(
    "WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) SELECT COUNT(*) FROM n");

TEST_F(ConnectionTest, TheProgressHookFollowsALongCommandOfItsThreadAndStopsIt)
{
    for (const auto dialect : {dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle}) {
        SCOPED_TRACE(dialectName(dialect));
        const auto session = openSession(dialect);
        int calls = 0;
        dbengine::setProgressHook([&] { return ++calls > 0; });
        const dbengine::Outcome outcome = session->execute(kLongCount);
        EXPECT_EQ(outcome.rows->value(0, 0).toLongLong(), 200000);
        EXPECT_GT(calls, 100);

        // Another thread's command runs without it.
        calls = 0;
        std::thread other([&] { openSession(dialect)->execute(kLongCount); });
        other.join();
        EXPECT_EQ(calls, 0);

        // A no stops the command with the server's cancel error; the session goes on.
        dbengine::setProgressHook([&] { return ++calls < 5; });
        const Failure failure = failureOf([&] { session->execute(kLongCount); });
        EXPECT_EQ(calls, 5);
        if (dialect == dbengine::Dialect::Oracle)
            EXPECT_EQ(failure.text, QStringLiteral("ORA-01013: user requested cancel of current operation"));
        else
            EXPECT_EQ(failure.text, QStringLiteral("Operation canceled."));
        EXPECT_EQ(failure.number, dialect == dbengine::Dialect::Oracle ? 1013 : 0);

        dbengine::setProgressHook({});
        calls = 0;
        EXPECT_EQ(session->execute(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).rows->value(0, 0).toInt(), 3);
        session->execute(kLongCount);
        EXPECT_EQ(calls, 0);
    }
}

} // namespace

namespace {

class ConnectionReuseTest : public EngineFixture {};

// Ended sessions leave their connections for the next ones: what one session left behind
// must never reach the next.
TEST_F(ConnectionReuseTest, ANewSessionStartsCleanOnAReusedConnection)
{
    {
        const auto session = openSession();
        session->beginTransaction();
        session->execute(QStringLiteral("DELETE FROM MOVIMENTO"));
    } // ended inside its transaction: undone
    const auto next = openSession();
    EXPECT_FALSE(next->inTransaction());
    EXPECT_EQ(next->execute(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).rows->value(0, 0), 3);

    // The login is checked at every opening, reused connection or not.
    const QString wrong = QString(connectionString()).replace(password(), QStringLiteral("errada"));
    EXPECT_EQ(failureOf([&] { Session::open(wrong, folder()); }).number, 18456);
}

TEST_F(ConnectionReuseTest, AReplacedDatabaseFileIsOpenedAfresh)
{
    openSession()->execute(QStringLiteral("SELECT COUNT(*) FROM LOJA")); // leaves a connection behind
    // Another database file takes the place of this one, as a restore or a re-initialisation does.
    const QString other = path(QStringLiteral("dados/outra.db"));
    ASSERT_TRUE(QFile::copy(databaseFile(), other));
    {
        auto handle = dbengine::DatabaseHandle::open(other, false);
        ASSERT_TRUE(handle && handle->exec("DELETE FROM MOVIMENTO; DELETE FROM LOJA"));
    }
    ASSERT_TRUE(QFile::remove(databaseFile()));
    ASSERT_TRUE(QFile::rename(other, databaseFile()));
    EXPECT_EQ(openSession()->execute(QStringLiteral("SELECT COUNT(*) FROM LOJA")).rows->value(0, 0), 0);
}

} // namespace
