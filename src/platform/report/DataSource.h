#pragma once

#include "platform/report/Definition.h"
#include "dbengine/Session.h"
#include "platform/report/Layout.h"
#include "platform/report/Rows.h"

#include <QString>
#include <QVariant>
#include <vector>

// Where a report's rows come from: the connect string the form gives the control, and the
// query a definition makes with what the form set.
namespace report {

// The report's connect string ("DSN=...;UID=...;PWD=...;DSQ=..." or "...;DBQ=...") as a
// connection string of the database engine. The data-source name resolves, in this order:
//  1. an entry of "datasources.cfg" in the program folder ("NAME#value", the format of
//     dbconfig.cfg): a value holding "=" is a connection string, any other value the alias
//     of a dbconfig.cfg entry (so "VQ_REL#ORACLE" sends the Oracle form's fixed name to
//     the database of the alias ORACLE);
//  2. an alias of dbconfig.cfg (the SQL Server form names the current alias);
//  3. else the name is the server itself, the "Data Source" of the client's own string
//     (what fnConexaoRelatorio hands over).
// UID and PWD then stand for the user and password, DSQ or DBQ for the database; a string
// that names no provider gets the one of the report's dialect. Throws RunTimeError 31008;
// no message ever carries the string, which holds the password.
QString engineConnectionString(const QString& connect, Dialect dialect);

// The key's value in a "key=value;..." string (keys without regard to case); nullopt when
// the key is missing.
std::optional<QString> connectValue(const QString& connect, const QString& key);

struct DataRequest {
    QString sql;
    std::vector<QVariant> parameters;
    QString formQuery; // the form's query when `sql` holds it inside a definition's "around"
};

// The query of one part of a print. `sqlQuery` is the form's whole SELECT (empty: none);
// `selection` the form's selection formula when it replaced the definition's own; both
// are the main part's. Throws RunTimeError (31007 for a selection formula, 31008 for the
// data source).
DataRequest dataRequest(const Definition& definition, const Part& part, const ReportValues& values, const QString& sqlQuery,
                        const std::optional<QString>& selection);

// Opens the database the connect string names and prepares the queries, one stream of rows
// per query, nothing read yet. Each query must be one statement that only reads, and so
// must the form's query inside a definition's "around": anything else (a second statement,
// a write, a procedure call, a pragma) is refused with RunTimeError 31012 before it runs. Throws RunTimeError 31008 for the connection or a query the database
// refuses.
std::vector<std::unique_ptr<RowStream>> openRows(const Definition& definition, const std::vector<DataRequest>& requests,
                                                 const QString& connect);

// The engine's message, without the password should the engine have repeated it.
QString engineMessage(const dbengine::EngineError& error, const QString& connect);

} // namespace report
