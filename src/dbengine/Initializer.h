#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace dbengine {

struct InitOptions {
    // What NLS_DATABASE_PARAMETERS answers for NLS_CHARACTERSET (the client upper-cases
    // passwords on an Oracle base that answers "WE8ISO8859P1").
    QString characterSet = QStringLiteral("AL32UTF8");
    bool replace = false; // replace an existing database file
    // Another file that stands or falls with the new database (the tool's aliases): put in
    // its place last, once the new database is whole and the old one free, right before the
    // new one takes the old one's place; when it throws, the database stays as it was.
    std::function<void()> beforeInstalling;
};

class InitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What an upgrade did.
struct UpgradeReport {
    QStringList migrations;   // the files applied, in order
    QStringList rebuiltTables; // tables made again to give their text columns the collation
    int views = 0;
    int functions = 0;
    int procedures = 0;
};

// A database is made from a database source folder (see database/README.md):
//   schema/NN_name.sql   numbered migrations, each applied once, in number order
//   views/*.sql          views, made again at every upgrade
//   functions/**.sql     one database function per file, replaced at every upgrade
//   procedures/**.sql    one stored procedure per file, replaced at every upgrade
//   data/*.sql           seed rows, added where their key is missing
// with the engine's own tables (logins, procedures, functions, migrations, settings,
// NLS_DATABASE_PARAMETERS). Every statement of every procedure and function is checked
// against the schema. Errors throw InitError naming the file and line at fault.

// Creates `databaseFile` with its first login. The file appears only when all went well.
void initDatabase(const QString& databaseFile, const QString& sourceDir, const QString& login,
                  const QString& password, const InitOptions& options = {});

// The files initDatabase builds the new database in beside `databaseFile` (the database and
// its journals), of which none is left once it returns: a program stopped while it builds
// removes them.
QStringList buildingFiles(const QString& databaseFile);

// Brings an existing database, and the data it holds, to the source folder, in one
// transaction: nothing changes when anything fails. A database made before migrations were
// recorded holds migrations 00 to 41. Refuses a database that holds a migration the source
// folder does not know (newer than the program).
UpgradeReport upgradeDatabase(const QString& databaseFile, const QString& sourceDir);

} // namespace dbengine
