#pragma once

#include "platform/ado/Ado.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace dbengine {
struct Outcome;
}

namespace ado {

// A parameter of a command, as the database describes it.
struct Parameter {
    QString name;
    int type = adEmpty; // DataType
    int size = 0;       // characters of adChar / adVarChar
    int precision = 0;
    int numericScale = 0;
    QVariant value;     // null QVariant for Null
};

// A command text run on a connection. Its "?" markers are parameters: the database
// describes them (a procedure's declared types and sizes) the first time they are asked for.
class Command {
public:
    void setActiveConnection(ConnectionPtr connection);
    const ConnectionPtr& activeConnection() const { return m_connection; }

    const QString& commandText() const { return m_text; }
    void setCommandText(const QString& text);
    int commandType() const { return m_type; }
    void setCommandType(int type) { m_type = type; }
    bool prepared() const { return m_prepared; }
    void setPrepared(bool prepared) { m_prepared = prepared; }
    int commandTimeout() const { return m_timeout; }
    void setCommandTimeout(int seconds) { m_timeout = seconds; }

    // The parameters, described by the database on first use.
    std::vector<Parameter>& parameters();
    // Parameter by position; run-time error 3265 when there is none.
    Parameter& parameter(int index);

    // Runs the command. The row count goes into recordsAffected when given. Returns the rows
    // (a closed recordset when the command returned none), or null with adExecuteNoRecords.
    // The recordset can run the command again (requery) with the values it ran with.
    RecordsetPtr execute(QVariant* recordsAffected = nullptr, int options = adOptionUnspecified);

private:
    // Runs a text with the values of its marks (none: a text without marks) on the connection.
    static dbengine::Outcome run(Connection& connection, const QString& text, const std::vector<QVariant>& values,
                                 int timeout);
    Connection& connection();
    void describeParameters();

    ConnectionPtr m_connection;
    QString m_text;
    int m_type = adCmdText;
    bool m_prepared = false;
    int m_timeout = 30;
    std::vector<Parameter> m_parameters;
    bool m_described = false;
};

using CommandPtr = std::shared_ptr<Command>;

// The procedure that a call text names ("P args", "EXEC P args", "CALL P(args)",
// "{CALL P(?, ?)}"); empty for an SQL statement.
QString procedureOfCall(const QString& text);

// The number of "?" markers outside string literals.
int markerCount(const QString& text);

} // namespace ado
