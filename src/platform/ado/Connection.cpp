/*
 * Wraps one engine session behind ADO-style calls. open adds the login to the connection string
 * and asks the engine for a session rooted at the program folder. close rolls back any open
 * transaction before dropping the session. Every transaction call goes through one helper that
 * first requires an open session. Engine failures become the single entry of the error list and
 * are rethrown as RunTimeError under the provider's source name. Misuse, such as opening twice or
 * acting while closed, raises under the connection's own source and leaves the list alone.
 */
#include "platform/ado/Connection.h"

#include "dbengine/Session.h"
#include "platform/error/RunTimeError.h"
#include "platform/folder/ProgramFolder.h"

namespace ado {

namespace {

const QString kSource = QStringLiteral("ADODB.Connection");
const QString kProviderSource = QStringLiteral("Quoven Database Engine");

// The string with the user and password given to open() in place of its own.
QString withLogin(QString connectionString, const QString& user, const QString& password)
{
    // An empty user or password leaves the string untouched; otherwise each is appended as its own
    // key, so "Data Source=db" with user "u1" becomes "Data Source=db;User ID=u1".
    if (!user.isEmpty())
        connectionString += QStringLiteral(";User ID=") + user;
    if (!password.isEmpty())
        connectionString += QStringLiteral(";Password=") + password;
    return connectionString;
}

} // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

void Connection::open(const QString& connectionString, const QString& user, const QString& password)
{
    if (m_session)
        throw RunTimeError(3705, kSource, QStringLiteral("Operation is not allowed when the object is open."));
    // The string is stored without the login and before the engine is asked, so it stays set even
    // when opening fails.
    m_connectionString = connectionString;
    try {
        m_session = dbengine::Session::open(withLogin(connectionString, user, password), programFolder());
    } catch (const dbengine::EngineError& error) {
        raise(error, kProviderOpenFailure);
    }
}

void Connection::close()
{
    if (m_session && m_session->inTransaction()) {
        // The destructor runs this path, so a failed rollback is swallowed here instead of
        // escaping; the session is dropped either way.
        try {
            m_session->rollbackTransaction(); // closing drops what was not committed
        } catch (const dbengine::EngineError&) {
        }
    }
    m_session.reset();
}

dbengine::Session& Connection::session()
{
    if (!m_session)
        throw RunTimeError(adErrObjectClosed, kSource, QStringLiteral("Operation is not allowed when the object is closed."));
    return *m_session;
}

void Connection::raise(const dbengine::EngineError& error, int number)
{
    // assign(1, ...) empties the list first, so after any raise it holds exactly this failure.
    m_errors.assign(1, Error{number, error.nativeNumber(), kProviderSource, error.text()});
    throw RunTimeError(number, kProviderSource, error.text());
}

// A transaction step of the open session; the engine's refusal becomes the provider's error.
void Connection::transactionStep(void (dbengine::Session::*step)())
{
    // A closed connection raises from session() before the step runs, with no entry in the error
    // list.
    dbengine::Session& s = session();
    try {
        (s.*step)();
    } catch (const dbengine::EngineError& error) {
        raise(error);
    }
}

void Connection::beginTrans()
{
    transactionStep(&dbengine::Session::beginTransaction);
}

void Connection::commitTrans()
{
    transactionStep(&dbengine::Session::commitTransaction);
}

void Connection::beginPart()
{
    transactionStep(&dbengine::Session::beginPart);
}

void Connection::endPart()
{
    transactionStep(&dbengine::Session::endPart);
}

void Connection::undoPart()
{
    transactionStep(&dbengine::Session::undoPart);
}

void Connection::rollbackTrans()
{
    transactionStep(&dbengine::Session::rollbackTransaction);
}

} // namespace ado
