/*
 * Gives each database test its own SQLite file, copied from a template built once per source
 * folder. It writes the connection configuration so the SQL Server and Oracle aliases both reach
 * that copy with the test login. exec, query and scalar open a fresh raw handle per call and
 * report failures without stopping the test, while openSession goes through the engine's
 * connection string. Changing the password or splitting off the access database rewrites the
 * configuration, then resets the connection cache so later connections see the new settings.
 */
#include "support/DatabaseFixture.h"

#include "dbengine/ConnectionString.h"
#include "dbengine/DatabaseHandle.h"
#include "dbengine/Initializer.h"
#include "dbengine/Logins.h"
#include "dbengine/ResultReader.h"
#include "shell/data/ConfigConexao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <map>
#include <sqlite3.h>

namespace {

const QString kServer = QStringLiteral("dados");
const QString kCatalog = QStringLiteral("quoven");
const QString kLogin = QStringLiteral("quoven");

// The password of every test database of this test program: made up at start, so no
// password is written into the sources.
const QString& testPassword()
{
    // The letter t followed by a random 64-bit number written in base 36, made once on first use
    // and shared by every template and copy.
    static const QString password = QStringLiteral("t%1").arg(QRandomGenerator::system()->generate64(), 0, 36);
    return password;
}

// A database every test starts from, made once per test program and source folder.
struct TemplateDatabase {
    QString file;
    QString error;
};

// Builds the template on the first call for a source and returns the cached entry after that. A
// failed build keeps its error, so each later test fails with the same message instead of building
// again.
const TemplateDatabase& templateDatabase(const QString& source)
{
    // Static, so the folder and every template in it last until the program exits.
    static QTemporaryDir dir;
    static std::map<QString, TemplateDatabase> made;
    const auto found = made.find(source);
    if (found != made.end())
        return found->second;
    TemplateDatabase& database = made[source];
    // made already holds the new entry, so the first source gets template1.db and the second
    // template2.db.
    database.file = QDir(dir.path()).filePath(QStringLiteral("template%1.db").arg(made.size()));
    try {
        dbengine::initDatabase(database.file, source, kLogin, testPassword());
    } catch (const dbengine::InitError& failure) {
        database.error = QString::fromUtf8(failure.what());
    }
    return database;
}

std::unique_ptr<dbengine::DatabaseHandle> openRaw(const QString& file)
{
    QString error;
    auto handle = dbengine::DatabaseHandle::open(file, false, &error);
    // Non-fatal: callers receive the null handle and return early.
    EXPECT_TRUE(handle) << error.toStdString();
    return handle;
}

} // namespace

void DatabaseFixture::SetUp()
{
    ProgramFolderFixture::SetUp();
    const QString source = databaseSource();
    ASSERT_FALSE(source.isEmpty()) << "QUOVEN_SOURCE_DIR is not set (run the tests through ctest)";
    const TemplateDatabase& database = templateDatabase(source);
    ASSERT_TRUE(database.error.isEmpty()) << database.error.toStdString();
    // Copies the template to dados/quoven.db under the test's folder, then limits it to owner read
    // and write.
    QDir().mkpath(path(kServer));
    ASSERT_TRUE(QFile::copy(database.file, databaseFile()));
    QFile::setPermissions(databaseFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Both aliases point at the same file; only the dialect in their connection strings differs.
    writeDbConfig({QLatin1String(kSqlServerAlias) + u'#' + connectionString(dbengine::Dialect::SqlServer),
                   QLatin1String(kOracleAlias) + u'#' + connectionString(dbengine::Dialect::Oracle)});
}

QString DatabaseFixture::databaseSource() const
{
    const QString root = qEnvironmentVariable("QUOVEN_SOURCE_DIR");
    // Empty when the variable is unset, which SetUp turns into a failed assertion.
    return root.isEmpty() ? QString() : QDir(root).filePath(QStringLiteral("database"));
}

QString DatabaseFixture::connectionString(dbengine::Dialect dialect) const
{
    return dbengine::makeConnectionString(dialect, kServer, kCatalog, kLogin, password());
}

QString DatabaseFixture::login() const
{
    return kLogin;
}

QString DatabaseFixture::password() const
{
    // Until setDatabasePassword is called, this is the password the template was built with.
    return m_password.isEmpty() ? testPassword() : m_password;
}

void DatabaseFixture::setDatabasePassword(const QString& newPassword)
{
    const auto handle = openRaw(databaseFile());
    ASSERT_TRUE(handle);
    // The login is changed in the file first. Only then is the password stored, the configuration
    // rewritten and the connection cache reset, so later connections use the new password.
    try {
        dbengine::setLogin(handle->db(), kLogin, newPassword);
    } catch (const std::runtime_error& error) {
        FAIL() << error.what();
    }
    m_password = newPassword;
    writeDbConfig({QLatin1String(kSqlServerAlias) + u'#' + connectionString(dbengine::Dialect::SqlServer),
                   QLatin1String(kOracleAlias) + u'#' + connectionString(dbengine::Dialect::Oracle)});
    sbReiniciarCacheConexao();
}

QString DatabaseFixture::databaseFile() const
{
    return path(kServer + u'/' + kCatalog + QStringLiteral(".db"));
}

int DatabaseFixture::databaseDescriptor() const
{
    // Each /proc/self/fd entry is a link to a file the process holds open, and targets are
    // compared with the canonical path. -1 means the process does not hold the database open.
    const QString file = QFileInfo(databaseFile()).canonicalFilePath();
    for (const QFileInfo& entry : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.symLinkTarget() == file)
            return entry.fileName().toInt();
    }
    return -1;
}

std::shared_ptr<dbengine::Session> DatabaseFixture::openSession(dbengine::Dialect dialect) const
{
    return dbengine::Session::open(connectionString(dialect), folder());
}

void DatabaseFixture::exec(const QString& sql) const
{
    const auto handle = openRaw(databaseFile());
    if (!handle)
        return;
    QString error;
    const QByteArray text = sql.toUtf8();
    EXPECT_TRUE(handle->exec(text.constData(), &error)) << error.toStdString() << "\n in: " << sql.toStdString();
}

dbengine::ResultSetPtr DatabaseFixture::query(const QString& sql) const
{
    const auto handle = openRaw(databaseFile());
    if (!handle)
        return {};
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    // A statement that fails to prepare records a failure and yields a null result.
    if (sqlite3_prepare_v2(handle->db(), text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(handle->db()) << "\n in: " << sql.toStdString();
        return {};
    }
    std::shared_ptr<dbengine::ResultSet> rows;
    const int rc = dbengine::ResultReader::read(stmt, dbengine::ResultReader::describe(stmt), rows);
    // A read that stops early is reported, yet the rows read so far are still returned.
    if (rc != SQLITE_DONE)
        ADD_FAILURE() << sqlite3_errmsg(handle->db()) << "\n in: " << sql.toStdString();
    sqlite3_finalize(stmt);
    return rows;
}

QVariant DatabaseFixture::scalar(const QString& sql) const
{
    const auto rows = query(sql);
    // A null QVariant when there is no result, no rows or no columns; otherwise the first row's
    // first column.
    if (!rows || rows->rowCount() == 0 || rows->columnCount() == 0)
        return {};
    return rows->value(0, 0);
}

void DatabaseFixture::criaUsuario(const QString& login, const QList<int>& codigos, const char* alias) const
{
    // Counts across every call in the test program, so each user gets a new profile code: 1, then
    // 2, and so on.
    static int perfil = 0;
    ++perfil;
    exec(QStringLiteral("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (%1, 'Perfil %1')").arg(perfil));
    // Each listed menu code is enabled ('S') for that profile under the given system alias.
    for (const int codigo : codigos)
        exec(QStringLiteral("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema, Ind_Habilitado) "
                            "VALUES (%1, %2, '%3', 'S')")
                 .arg(codigo)
                 .arg(perfil)
                 .arg(QLatin1String(alias)));
    // Inserts the user as enabled and bound to the new profile.
    exec(QStringLiteral("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Usu_Nome_Completo, Usu_Senha, Usu_Habilitado, "
                        "Usu_Qtd_Acesso_Neg, Perf_Codigo_Interno_Perfil, Data_Hora_Altr) "
                        "VALUES ('%1', '%1', 'x', 'S', 0, %2, '2024-01-01 08:00:00')")
             .arg(login)
             .arg(perfil));
}

void DatabaseFixture::separaBaseAcesso()
{
    // acesso.db is copied from the main file as it is now, so later writes to one do not reach the
    // other.
    const QString copia = QDir(QFileInfo(databaseFile()).dir()).filePath(QStringLiteral("acesso.db"));
    ASSERT_TRUE(QFile::copy(databaseFile(), copia));
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Keeps the two aliases and adds CTRACESSO, pointing at catalog acesso on the same server with
    // the current login and password; the cache reset that follows makes new connections read it.
    writeDbConfig({QLatin1String(kSqlServerAlias) + u'#' + connectionString(dbengine::Dialect::SqlServer),
                   QLatin1String(kOracleAlias) + u'#' + connectionString(dbengine::Dialect::Oracle),
                   QStringLiteral("CTRACESSO#")
                       + dbengine::makeConnectionString(dbengine::Dialect::SqlServer, QStringLiteral("dados"),
                                                        QStringLiteral("acesso"), login(), password())});
    sbReiniciarCacheConexao();
}
