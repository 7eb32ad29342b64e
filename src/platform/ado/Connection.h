#pragma once

#include "platform/ado/Ado.h"

#include <QString>
#include <memory>

namespace dbengine {
class EngineError;
class Session;
} // namespace dbengine

namespace ado {

// A connection to one database of the engine, opened with an ADO-style connection string.
// Failures of the database are added to the error list (native number and text) and then
// raised as a RunTimeError; failures of the layer itself (a closed connection) are raised
// without an entry.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int connectionTimeout() const { return m_connectionTimeout; }
    void setConnectionTimeout(int seconds) { m_connectionTimeout = seconds; }
    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }
    int cursorLocation() const { return m_cursorLocation; }
    void setCursorLocation(int location) { m_cursorLocation = location; }

    // Opens the database the string names (relative paths from the program folder). User
    // and password, when given, stand in for the string's own.
    void open(const QString& connectionString, const QString& user = {}, const QString& password = {});
    void close();
    int state() const { return m_session ? adStateOpen : adStateClosed; }
    const QString& connectionString() const { return m_connectionString; }

    const Errors& errors() const { return m_errors; }
    void clearErrors() { m_errors.clear(); }

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    // A part of the open transaction that can be undone alone (dbengine::Session::beginPart).
    void beginPart();
    void endPart();
    void undoPart();

    // The open session; run-time error 3704 when the connection is closed.
    dbengine::Session& session();

    // Records a database failure in the error list (replacing what was there) and raises it.
    [[noreturn]] void raise(const dbengine::EngineError& error, int number = kProviderCommandFailure);

private:
    void transactionStep(void (dbengine::Session::*step)());

    std::shared_ptr<dbengine::Session> m_session;
    QString m_connectionString;
    Errors m_errors;
    int m_connectionTimeout = 15;
    int m_commandTimeout = 30;
    int m_cursorLocation = adUseServer;
};

using ConnectionPtr = std::shared_ptr<Connection>;

} // namespace ado
