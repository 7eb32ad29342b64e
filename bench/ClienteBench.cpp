/*
 * Makes the client's global data layer work on a BenchDatabase for as long as a ClienteBench
 * lives, and provides the raw statement helpers the baselines use. The constructor points the
 * program folder and registry at the database's folder and writes a dbconfig.cfg whose alias BENCH
 * carries the database's connection string. It then clears the connection cache, sets the system,
 * the user and the log flag, and opens goConexao. The destructor closes goConexao.
 */
#include "ClienteBench.h"

#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

ClienteBench::ClienteBench(const BenchDatabase& database)
    : m_home("QUOVEN_HOME", database.folder())
    , m_registro("QUOVEN_REGISTRY", QDir(database.folder()).filePath(QStringLiteral("registry.reg")))
{
    QFile config(QDir(database.folder()).filePath(QStringLiteral("dbconfig.cfg")));
    if (!config.open(QIODevice::WriteOnly))
        throw std::runtime_error("dbconfig.cfg");
    // The configuration line is the alias, '#', the connection string and CRLF.
    config.write((QStringLiteral("BENCH#") + database.connectionString() + QStringLiteral("\r\n")).toUtf8());
    config.close();
    // The connection cache is cleared so the dbconfig.cfg just written is the one read.
    sbReiniciarCacheConexao();
    gsSistema = QStringLiteral("BENCH");
    gsUsuario = QStringLiteral("Raizu");
    gbStartLog = false;
    goConexao = std::make_unique<cConexaoSQL>();
}

ClienteBench::~ClienteBench()
{
    goConexao.reset();
}

sqlite3_stmt* preparaCru(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused many times.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return stmt;
}

void executaCru(sqlite3* db, sqlite3_stmt* stmt)
{
    // Anything but SQLITE_DONE throws, so a statement that yields a row fails here. The reset
    // keeps the bindings for the next run.
    if (sqlite3_step(stmt) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(stmt);
}
