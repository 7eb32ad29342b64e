#pragma once

#include "dbengine/Session.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace dbengine {

// A stored procedure as its source file declares it:
//
//     PROCEDURE CNC_CONS_EXEMPLO (@Codigo INTEGER, @Nome VARCHAR(40), @Lojas LIST)
//     AS
//     SELECT ... WHERE Cod = @Codigo AND Loja IN (SELECT value FROM json_each(@Lojas));
//
// Parameter types: INTEGER, NUMERIC(p,s) (or DECIMAL), VARCHAR(n), CHAR(n), DATE,
// DATETIME, LIST. The body is SQLite statements separated by ";" that use the parameters
// as @name. Comments may stand before the header. The rows of the last SELECT are the
// call's result, leaving out the guards that only refuse (SELECT RAISE_ERROR(...) ...).
struct ProcedureDefinition {
    QString name;
    std::vector<ParamInfo> parameters; // names with their "@"
    QStringList statements;
    std::vector<QByteArray> sqliteStatements; // the same in UTF-8, as SQLite takes them
    std::vector<bool> guards;                 // per statement: SELECT RAISE_ERROR(...)
    bool writes = false; // some statement may change data

    // The index of a parameter by name ("@x"), without regard to case; -1 when undeclared.
    int parameterIndex(const char* name) const;
};

class ProcedureSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ProcedureSyntaxError saying what is wrong with the header.
ProcedureDefinition parseProcedure(const QString& source);

} // namespace dbengine
