#pragma once

#include <QString>
#include <stdexcept>

namespace dbengine {

struct InitOptions {
    // What NLS_DATABASE_PARAMETERS answers for NLS_CHARACTERSET (the client upper-cases
    // passwords on an Oracle base that answers "WE8ISO8859P1").
    QString characterSet = QStringLiteral("AL32UTF8");
    bool replace = false; // replace an existing database file
};

class InitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates the database file `databaseFile` from a database source folder:
//   schema/*.sql      tables, run in file-name order
//   views/*.sql       views, in file-name order (optional folder)
//   procedures/**.sql one stored procedure per file, loaded into the database
//   data/*.sql        seed rows, in file-name order
// with the engine's own tables (logins, procedures, settings, NLS_DATABASE_PARAMETERS)
// and its first login. Every procedure statement is checked against the schema. The file
// appears only when all went well. Throws InitError naming the file and line at fault.
void initDatabase(const QString& databaseFile, const QString& sourceDir, const QString& login,
                  const QString& password, const InitOptions& options = {});

} // namespace dbengine
