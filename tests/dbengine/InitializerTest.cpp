#include "EngineFixture.h"

#include "dbengine/ConnectionString.h"
#include "dbengine/DatabaseHandle.h"
#include "dbengine/Initializer.h"
#include "dbengine/Procedure.h"
#include "support/AsPlainUser.h"
#include "support/DiscoPequeno.h"
#include "support/FailingWrites.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using dbengine::Dialect;

namespace {

// A database source folder written file by file, to show one fault at a time.
class SourceFolder {
public:
    SourceFolder()
    {
        write("schema/01_t.sql", "CREATE TABLE T (Cod INTEGER PRIMARY KEY, Nome VARCHAR(20));");
        write("procedures/t/CONS_T.sql", "PROCEDURE CONS_T (@Cod INTEGER) AS SELECT Nome FROM T WHERE Cod = @Cod;");
    }

    void write(const QString& relative, const QByteArray& text)
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    }

    QString path(const QString& relative = {}) const { return QDir(m_dir.path()).filePath(relative); }

private:
    QTemporaryDir m_dir;
};

QString initError(const SourceFolder& source, const QString& file, const dbengine::InitOptions& options = {})
{
    try {
        dbengine::initDatabase(file, source.path(), QStringLiteral("quoven"), QStringLiteral("senha-de-teste"), options);
    } catch (const dbengine::InitError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

TEST(InitializerTest, RefusesFaultySourcesNamingTheFileAndLeavesNoDatabase)
{
    struct Case {
        const char* file;
        const char* text;
        const char* said; // part of the message
    };
    const Case cases[] = {
        {"schema/02_u.sql", "CREATE TABLE U (A INTEGER);\n\nCREATE TABEL V (B INTEGER);", "schema/02_u.sql:3: near \"TABEL\""},
        {"data/01_t.sql", "INSERT INTO T (Cod, Nome) VALUES (1, 'a');\nINSERT INTO T (Nada) VALUES (1);", "data/01_t.sql:2: table T has no column named Nada"},
        {"procedures/x/A.sql", "PROCEDURE A (@Cod INTEGER) SELECT 1;", "procedures/x/A.sql: line 1: \"AS\" expected"},
        {"procedures/x/B.sql", "PROCEDURE B (@Cod MONEY) AS SELECT 1;", "unknown type \"MONEY\" of @Cod"},
        {"procedures/x/C.sql", "PROCEDURE C (@Nome VARCHAR) AS SELECT 1;", "the size of @Nome expected"},
        {"procedures/x/C.sql", "PROCEDURE C (@Nome CHAR(MAX)) AS SELECT 1;", "the size of @Nome expected"},
        {"procedures/x/C.sql", "PROCEDURE C (@Valor NUMERIC(MAX, 2)) AS SELECT 1;", "impossible precision of @Valor"},
        {"procedures/x/D.sql", "PROCEDURE D (@Cod INTEGER) AS SELECT Nome FROM T WHERE Cod = @Codigo;", "line 1: @Codigo is not declared"},
        {"procedures/x/E.sql", "PROCEDURE E AS SELECT Nada FROM T;", "procedures/x/E.sql: no such column: Nada"},
        {"procedures/x/F.sql", "PROCEDURE cons_t (@Cod INTEGER) AS SELECT 1;", "cons_t is already defined in procedures/t/CONS_T.sql"},
        {"procedures/x/G.sql", "PROCEDURE G (@A INTEGER, @a INTEGER) AS SELECT 1;", "@a declared twice"},
        {"procedures/x/H.sql", "PROCEDURE H AS", "the body holds no statement"},
        {"procedures/x/I.sql", "PROCEDURE I (@A INTEGER = 0) AS SELECT 1;", "NULL expected as the default of @A"},
        {"functions/x/J.sql", "FUNCTION J (@A INTEGER = NULL) RETURNS INTEGER AS RETURN 1;", "parameter @A takes no default"},
    };
    for (const Case& c : cases) {
        SourceFolder source;
        source.write(QString::fromLatin1(c.file), c.text);
        const QString file = source.path(QStringLiteral("out/x.db"));
        const QString error = initError(source, file);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.said))) << c.file << ": " << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file)) << c.file;
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".new"))) << c.file;
    }
}

TEST(InitializerTest, KeepsAnExistingDatabaseUnlessAskedToReplaceIt)
{
    SourceFolder source;
    const QString file = source.path(QStringLiteral("dados/q.db"));
    ASSERT_EQ(initError(source, file), QString());
    EXPECT_TRUE(initError(source, file).contains(QLatin1String("exists already")));
    dbengine::InitOptions replace;
    replace.replace = true;
    replace.characterSet = QStringLiteral("WE8ISO8859P1");
    ASSERT_EQ(initError(source, file, replace), QString());

    // The Oracle login's character-set question gets the answer the database was made with.
    const auto session = dbengine::Session::open(
        dbengine::makeConnectionString(Dialect::Oracle, QStringLiteral("dados"), QStringLiteral("q"),
                                       QStringLiteral("QUOVEN"), QStringLiteral("senha-de-teste")),
        source.path());
    const auto rows = session->execute(QStringLiteral(
        "SELECT VALUE FROM NLS_DATABASE_PARAMETERS WHERE PARAMETER LIKE '%NLS_CHARACTERSET%'")).rows;
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->value(0, rows->columnIndex(QStringLiteral("Value"))), QStringLiteral("WE8ISO8859P1"));
}

// Plain SQLite on a database file, as another program holds it.
class OtherProgram {
public:
    explicit OtherProgram(const QString& file) { sqlite3_open(QFile::encodeName(file).constData(), &m_db); }
    ~OtherProgram() { sqlite3_close(m_db); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    void exec(const char* sql) { EXPECT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db); }
    QString scalar(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        QString value = sqlite3_step(statement) == SQLITE_ROW
                            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                            : QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* m_db = nullptr;
};

// The new database takes the old one's place with one rename: the old one stays whole until
// then, and its write-ahead log never reaches the new file (SQLite would read it as the new
// file's own and overwrite the new pages with the old ones).
TEST(InitializerTest, ReplacingKeepsTheOldDatabaseUntilTheNewOneTakesItsPlace)
{
    SourceFolder source;
    const QString file = source.path(QStringLiteral("dados/q.db"));
    ASSERT_EQ(initError(source, file), QString());
    dbengine::InitOptions replace;
    replace.replace = true;
    {
        // Another program has it open, a row of its own still in the log.
        OtherProgram other(file);
        other.exec("INSERT INTO T (Cod, Nome) VALUES (7, 'antiga')");
        EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal")));
        const QString error = initError(source, file, replace);
        EXPECT_EQ(error, file + QStringLiteral(": the database is open in another program; it was not replaced"));
        EXPECT_EQ(other.scalar("SELECT Nome FROM T WHERE Cod = 7"), QStringLiteral("antiga"));
        // A copy of the files as the program left them when it was killed: the row only in
        // the log.
        for (const char* suffix : {"", "-wal"})
            ASSERT_TRUE(QFile::copy(file + QLatin1String(suffix), source.path(QStringLiteral("dados/morta.db")) + QLatin1String(suffix)));
    }
    EXPECT_EQ(OtherProgram(file).scalar("SELECT Nome FROM T WHERE Cod = 7"), QStringLiteral("antiga"));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".new")));

    const QString killed = source.path(QStringLiteral("dados/morta.db"));
    ASSERT_EQ(initError(source, killed, replace), QString());
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(killed + QLatin1String(suffix))) << suffix;
    OtherProgram made(killed);
    EXPECT_EQ(made.scalar("PRAGMA integrity_check"), QStringLiteral("ok"));
    EXPECT_EQ(made.scalar("SELECT COUNT(*) FROM T"), QStringLiteral("0"));
    EXPECT_EQ(made.scalar("SELECT COUNT(*) FROM ENG_LOGINS"), QStringLiteral("1"));
}

// The lock a client holds on its database for its session is on a descriptor of its own: a
// close of another descriptor of the file in the client's process, which drops SQLite's
// locks, leaves it, and while a client holds it the database is neither replaced nor
// upgraded, nor opened by a client while a tool holds it alone.
TEST(InitializerTest, AClientsSessionLockOutlivesAnyCloseAndKeepsTheToolsOut)
{
    SourceFolder source;
    const QString file = source.path(QStringLiteral("dados/q.db"));
    ASSERT_EQ(initError(source, file), QString());
    const QByteArray name = QFile::encodeName(file);
    // Another program's lock of the file: an open file description of its own.
    const int other = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    {
        const auto client = dbengine::DatabaseHandle::open(file, false);
        ASSERT_TRUE(client);
        ::close(::open(name.constData(), O_RDONLY | O_CLOEXEC));
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the client's lock went with a close";
        EXPECT_EQ(errno, EWOULDBLOCK);
    }
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "the lock outlived the client's connection";

    SCOPED_TRACE("a tool holds it alone");
    dbengine::setDefaultLockWait(200);
    int result = 0;
    EXPECT_FALSE(dbengine::DatabaseHandle::open(file, false, nullptr, &result));
    EXPECT_EQ(result, SQLITE_BUSY);
    dbengine::setDefaultLockWait(30000);

    SCOPED_TRACE("a client of another program holds it, with no SQLite lock");
    ASSERT_EQ(::flock(other, LOCK_SH | LOCK_NB), 0);
    dbengine::InitOptions replace;
    replace.replace = true;
    EXPECT_EQ(initError(source, file, replace), file + QStringLiteral(": the database is open in another program; it was not replaced"));
    try {
        dbengine::upgradeDatabase(file, source.path());
        ADD_FAILURE() << "upgraded";
    } catch (const dbengine::InitError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), file + QStringLiteral(": the database is open in another program; it was not upgraded"));
    }
    ::close(other);
    EXPECT_NO_THROW(dbengine::upgradeDatabase(file, source.path()));
    EXPECT_EQ(initError(source, file, replace), QString());
}

// Leaves `room` bytes of a small disk free: `filler` takes the rest.
void leaveRoom(QFile& filler, qint64 room)
{
    ASSERT_TRUE(filler.resize(0));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.unsetError();
    ASSERT_TRUE(filler.resize(qMax<qint64>(0, filler.size() - room)));
}

QByteArray contents(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A disk that fills up while the new database is made: with room for half of it, with room
// for a log of it but not for the file too, and with room to spare. The new database takes
// the old one's place only once it is whole in its own file; otherwise the old one stays
// byte for byte as it was, the cause is told, and nothing is left beside it.
TEST(InitializerTest, ADiskThatFillsUpLeavesTheOldDatabaseOrAWholeNewOne)
{
    SourceFolder source;
    source.write("schema/02_carga.sql", "CREATE TABLE Carga (Cod INTEGER PRIMARY KEY, Dados BLOB);\n"
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250)\n"
                                        "INSERT INTO Carga (Cod, Dados) SELECT i, randomblob(1000) FROM n;");
    const QString folder = source.path(QStringLiteral("disco"));
    DiscoPequeno disk(folder, 1536);
    if (!disk.montado())
        GTEST_SKIP() << "no small disk can be mounted here";
    const QString file = QDir(folder).filePath(QStringLiteral("q.db"));
    ASSERT_EQ(initError(source, file), QString());
    const qint64 size = QFileInfo(file).size();
    QFile filler(QDir(folder).filePath(QStringLiteral("enchimento")));
    ASSERT_TRUE(filler.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    dbengine::InitOptions replace;
    replace.replace = true;
    int made = 0;
    int refused = 0;
    for (const qint64 room : {size / 2, size * 3 / 2, size * 3}) {
        SCOPED_TRACE(testing::Message() << room << " bytes free");
        leaveRoom(filler, room);
        const QByteArray before = contents(file);
        replace.characterSet = QStringLiteral("CS%1").arg(room);
        const QString error = initError(source, file, replace);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("enchimento"), QStringLiteral("q.db")}));
        if (!error.isEmpty()) {
            ++refused;
            EXPECT_TRUE(error.contains(QLatin1String("database or disk is full"))) << error.toStdString();
            EXPECT_TRUE(contents(file) == before) << "the old database as it was";
            continue;
        }
        ++made;
        filler.resize(0); // room for reading it
        OtherProgram whole(file);
        EXPECT_EQ(whole.scalar("PRAGMA integrity_check"), QStringLiteral("ok"));
        EXPECT_EQ(whole.scalar("PRAGMA journal_mode"), QStringLiteral("wal"));
        EXPECT_EQ(whole.scalar("SELECT COUNT(*) FROM Carga"), QStringLiteral("250"));
        EXPECT_EQ(whole.scalar("SELECT VALUE FROM ENG_SETTINGS WHERE NAME = 'NLS_CHARACTERSET'"), replace.characterSet);
    }
    EXPECT_GT(made, 0);
    EXPECT_GT(refused, 0);
}

// The switch to the write-ahead log rewrites the new file's first page, and that write is
// committed only after the switch has answered: a disk that gives way there fails the init as
// at any other step, nothing replaced and nothing left beside.
TEST(InitializerTest, ADiskThatGivesWayAtTheSwitchToTheLogFailsTheInit)
{
    SourceFolder source;
    const QString file = source.path(QStringLiteral("dados/q.db"));
    dbengine::InitOptions replace;
    replace.replace = true;
    for (const bool old : {false, true}) {
        SCOPED_TRACE(old ? "replacing a database" : "a new database");
        if (old) {
            ASSERT_EQ(initError(source, file), QString());
        }
        const QByteArray before = contents(file);
        {
            // The first page marked for the log: its bytes 18 and 19 hold 2.
            FailingWrites disk([](const QString& written, off_t offset, QByteArrayView bytes) {
                return written.endsWith(QLatin1String(".new")) && offset == 0 && bytes.size() > 19 && bytes[18] == 2;
            });
            EXPECT_EQ(initError(source, file, replace), file + QStringLiteral(".new: disk I/O error"));
        }
        EXPECT_TRUE(contents(file) == before) << "the old database as it was";
        EXPECT_EQ(QDir(source.path(QStringLiteral("dados"))).entryList(QDir::Files | QDir::Hidden),
                  old ? QStringList{QStringLiteral("q.db")} : QStringList());
    }
}

// A journal of the old database that cannot be removed (another user's, in a folder where
// only a file's owner may remove it) is named with its cause, not taken for another
// program's, and the old database, its log and its log's index stay byte for byte as they
// were.
TEST(InitializerTest, AJournalThatCannotBeRemovedIsNamedWithItsCause)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser gives files to another user";
    SourceFolder source;
    const QString file = source.path(QStringLiteral("dados/q.db"));
    ASSERT_EQ(initError(source, file), QString());
    const QString killed = source.path(QStringLiteral("outro/q.db"));
    QDir().mkpath(source.path(QStringLiteral("outro")));
    {
        // The files as a killed program left them, the row only in the log.
        OtherProgram other(file);
        other.exec("INSERT INTO T (Cod, Nome) VALUES (7, 'antiga')");
        for (const char* suffix : {"", "-wal", "-shm"})
            ASSERT_TRUE(QFile::copy(file + QLatin1String(suffix), killed + QLatin1String(suffix))) << suffix;
    }
    constexpr uid_t kNobody = 65534;
    for (const QString& other : {source.path(QStringLiteral("outro")), killed + QStringLiteral("-wal"), killed + QStringLiteral("-shm")})
        ASSERT_EQ(::chown(QFile::encodeName(other).constData(), kNobody, kNobody), 0) << other.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(source.path(QStringLiteral("outro"))).constData(), 01777), 0);
    for (const char* suffix : {"-wal", "-shm"})
        ASSERT_EQ(::chmod(QFile::encodeName(killed + QLatin1String(suffix)).constData(), 0666), 0);
    std::map<QString, QByteArray> before;
    for (const char* suffix : {"", "-wal", "-shm"})
        before[QLatin1String(suffix)] = contents(killed + QLatin1String(suffix));

    dbengine::InitOptions replace;
    replace.replace = true;
    QString error;
    {
        AsPlainUser plain;
        error = initError(source, killed, replace);
    }
    EXPECT_EQ(error, QStringLiteral("%1: its journal %1-shm cannot be removed: %2; it was not replaced")
                         .arg(killed, QString::fromLocal8Bit(std::strerror(EPERM))));
    for (const auto& [suffix, bytes] : before)
        EXPECT_TRUE(contents(killed + suffix) == bytes) << "q.db" << suffix.toStdString() << " as it was";
    EXPECT_EQ(QDir(source.path(QStringLiteral("outro"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("q.db"), QStringLiteral("q.db-shm"), QStringLiteral("q.db-wal")}));
}

class ProjectDatabaseTest : public DatabaseFixture {};

TEST_F(ProjectDatabaseTest, HoldsTheTemplatesTheCharacterSetAndAHashedLogin)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('FJX_TEMPLATES') "
                                    "WHERE name IN ('ALIAS', 'BANCO', 'VERSAO', 'NOME_FISICO')")),
              4);
    const auto session = openSession(Dialect::Oracle);
    EXPECT_EQ(session->execute(QStringLiteral("SELECT VALUE FROM NLS_DATABASE_PARAMETERS "
                                              "WHERE PARAMETER LIKE '%NLS_CHARACTERSET%'")).rows->value(0, 0),
              QStringLiteral("AL32UTF8"));
    const QString stored = scalar(QStringLiteral("SELECT PASSWORD_HASH FROM ENG_LOGINS")).toString();
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(password()));
}

TEST(ProcedureHeaderTest, ReadsEveryTypeAndEndsStatementsAtTheirOwnSemicolons)
{
    const auto definition = dbengine::parseProcedure(QStringLiteral(
        "-- a comment first\n"
        "PROCEDURE dbo.SP_X (@I INT, @N NUMERIC(15, 2), @D DECIMAL, @V VARCHAR(40), @C CHAR(2),\n"
        "                @Dia DATE, @Momento DATETIME, @L LIST = NULL)\n"
        "AS\n"
        "INSERT INTO T (Nome) VALUES ('a;b');  -- ; in a comment\n"
        "UPDATE T SET Nome = CASE WHEN @I > 1 THEN 'x;' ELSE Nome END;\n"
        "SELECT RAISE_ERROR('não') WHERE @I IS NULL;\n"
        "SELECT * FROM T"));
    EXPECT_EQ(definition->name, QStringLiteral("SP_X"));
    using dbengine::ParamType;
    const std::vector<std::tuple<const char*, ParamType, int, int, int>> expected = {
        {"@I", ParamType::Integer, 0, 0, 0},      {"@N", ParamType::Numeric, 0, 15, 2},
        {"@D", ParamType::Numeric, 0, 0, 0},      {"@V", ParamType::VarChar, 40, 0, 0},
        {"@C", ParamType::Char, 2, 0, 0},         {"@Dia", ParamType::Date, 0, 0, 0},
        {"@Momento", ParamType::DateTime, 0, 0, 0}, {"@L", ParamType::List, 0, 0, 0},
    };
    ASSERT_EQ(definition->parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [name, type, size, precision, scale] = expected[i];
        const auto& param = definition->parameters[i];
        EXPECT_EQ(param.name, QLatin1String(name));
        EXPECT_EQ(param.type, type) << name;
        EXPECT_EQ(param.size, size) << name;
        EXPECT_EQ(param.precision, precision) << name;
        EXPECT_EQ(param.scale, scale) << name;
        EXPECT_EQ(param.optional, i + 1 == expected.size()) << name; // only @L may be left out
    }
    const auto& body = definition->body;
    ASSERT_EQ(body.size(), 4u);
    EXPECT_TRUE(body[0].sql.text.endsWith("('a;b')")) << body[0].sql.text.constData();
    EXPECT_TRUE(body[1].sql.text.endsWith("END")) << body[1].sql.text.constData();
    std::vector<bool> results, writes;
    for (const auto& s : body) {
        results.push_back(s.result);
        writes.push_back(s.writes);
    }
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, true})) << "a guard is no result";
    EXPECT_EQ(writes, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(definition->writes);
    EXPECT_EQ(definition->slotOf("@momento"), 6);
}

} // namespace
