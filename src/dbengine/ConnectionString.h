#pragma once

#include "dbengine/Session.h"

#include <QString>

namespace dbengine {

// What an ADO-style connection string asks the engine for.
//
// Keys are matched without regard to case and unknown keys are ignored; values may stand
// in double or single quotes; a key given twice (or under two of its names) takes its last
// value. The provider decides the dialect as the client decides it:
// "SQLOLEDB" anywhere in the string means SQL Server, else "ORAOLEDB" or "MSDAORA" means
// Oracle, and anything else SQL Server.
//
// Where the database lives (relative paths are taken from the program folder):
// - with an Initial Catalog (or Database) key, Data Source names a folder, the "server",
//   and the database is the file "<catalog>.db" inside it: a missing folder is the
//   server-not-found error, a missing file (or a catalog holding a path) the
//   database-does-not-exist error;
// - without a catalog (the Oracle strings), Data Source names the database file itself,
//   given with or without its ".db" ending: a missing folder around it is the
//   server-not-found error, a missing file the database-does-not-exist error.
// The login is User ID (or UID, User) and Password (or PWD).
struct ConnectionTarget {
    Dialect dialect = Dialect::SqlServer;
    QString dataSource; // as written
    QString catalog;    // as written; empty when the string has none
    QString serverFolder; // absolute folder that must exist
    QString databaseFile; // absolute path of the database file
    QString login;
    QString password;
};

// The value of a key of a connection string; empty when the key is absent. A key given
// twice takes its last value, as ADO has it.
QString connectionValue(const QString& connectionString, const QString& key);

// A value as a connection string must hold it: as it is, or, when it holds ";" or a quote
// or has blanks around it, between double quotes with its double quotes doubled.
QString quoteConnectionValue(const QString& value);

Dialect dialectOf(const QString& connectionString);

ConnectionTarget parseConnectionString(const QString& connectionString, const QString& baseFolder);

// A connection string for the database "<server>/<catalog>.db" in a dialect: the SQL Server
// form names the server folder and the catalog, the Oracle form the file itself. A value
// holding ";" or quotes, or blanks around it, is quoted.
QString makeConnectionString(Dialect dialect, const QString& server, const QString& catalog, const QString& login,
                             const QString& password);

} // namespace dbengine
