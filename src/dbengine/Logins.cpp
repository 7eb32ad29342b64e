/*
 * Stores and checks database logins in the ENG_LOGINS table through SQLite, with passwords hashed
 * by crypto_pwhash_str at the interactive limits. setLogin hashes a password and upserts the row.
 * checkLogin reads the stored hash by name and passes it to verifyPassword. verifyPassword first
 * asks a process-wide VerifiedCredentials cache and runs the slow crypto_pwhash_str_verify only on
 * a miss, then remembers the success. The cache maps each stored hash to a keyed generic hash of
 * the password under a random per-process key, so a repeated check costs one digest and a
 * constant-time comparison.
 */
#include "dbengine/Logins.h"

#include <QHash>
#include <QMutex>
#include <sodium.h>
#include <sqlite3.h>
#include <stdexcept>

namespace dbengine {

namespace {

void requireSodium()
{
    // sodium_init returns 0 on first success and 1 when already initialised, so only a negative
    // result throws and repeated calls are harmless.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}

// Credentials verified in this process: stored hash -> keyed digest of the password.
class VerifiedCredentials {
public:
    // The key is drawn afresh for each instance, so digests made in one process never match those
    // of another.
    VerifiedCredentials() { randombytes_buf(m_key, sizeof m_key); }

    QByteArray digest(const QByteArray& password) const
    {
        QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
        crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), std::size_t(out.size()),
                           reinterpret_cast<const unsigned char*>(password.constData()),
                           std::size_t(password.size()), m_key, sizeof m_key);
        return out;
    }

    // The digest is computed before locking, so the mutex covers only the lookup. sodium_memcmp
    // compares in constant time, and a stored hash never remembered is a miss.
    bool known(const QByteArray& storedHash, const QByteArray& password)
    {
        const QByteArray wanted = digest(password);
        QMutexLocker lock(&m_mutex);
        const auto found = m_verified.constFind(storedHash);
        return found != m_verified.cend()
            && sodium_memcmp(found->constData(), wanted.constData(), std::size_t(wanted.size())) == 0;
    }

    void remember(const QByteArray& storedHash, const QByteArray& password)
    {
        const QByteArray value = digest(password);
        QMutexLocker lock(&m_mutex);
        m_verified.insert(storedHash, value);
    }

private:
    unsigned char m_key[crypto_generichash_KEYBYTES];
    QMutex m_mutex;
    QHash<QByteArray, QByteArray> m_verified;
};

VerifiedCredentials& verified()
{
    // Initialising libsodium before the static is built makes the randombytes_buf in its
    // constructor run after sodium_init; the static is constructed once even under concurrent
    // first calls.
    requireSodium();
    static VerifiedCredentials credentials;
    return credentials;
}

} // namespace

QString hashPassword(const QString& password)
{
    requireSodium();
    const QByteArray clear = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, clear.constData(), std::size_t(clear.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& storedHash, const QString& password)
{
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray clear = password.toUtf8();
    VerifiedCredentials& cache = verified();
    if (cache.known(stored, clear))
        return true;
    // A non-zero result covers both a wrong password and an unreadable stored string, and neither
    // is cached.
    if (crypto_pwhash_str_verify(stored.constData(), clear.constData(), std::size_t(clear.size())) != 0)
        return false;
    cache.remember(stored, clear);
    return true;
}

void setLogin(sqlite3* db, const QString& login, const QString& password)
{
    if (login.trimmed().isEmpty())
        throw std::runtime_error("a login needs a name");
    if (password.isEmpty())
        throw std::runtime_error("a login needs a password");
    const QByteArray name = login.trimmed().toUtf8();
    const QByteArray hash = hashPassword(password).toLatin1();
    sqlite3_stmt* stmt = nullptr;
    // ON CONFLICT (LOGIN) needs a unique constraint on LOGIN. If preparing fails, rc is never
    // SQLITE_DONE, so the throw below carries the database's message.
    int rc = sqlite3_prepare_v2(db,
                                "INSERT INTO ENG_LOGINS (LOGIN, PASSWORD_HASH) VALUES (?1, ?2) "
                                "ON CONFLICT (LOGIN) DO UPDATE SET PASSWORD_HASH = excluded.PASSWORD_HASH",
                                -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("cannot store the login: ") + sqlite3_errmsg(db));
}

LoginCheck checkLogin(sqlite3* db, const QString& login, const QString& password)
{
    const QByteArray name = login.trimmed().toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // A table the database cannot read: none, unless a lock kept it from reading.
    const auto unread = [](int code) {
        // Masking to the low byte folds extended codes into their primary code, so every busy or
        // locked variant counts as Locked; any other failure, such as a missing table at prepare,
        // reads as NoLoginTable.
        return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED ? LoginCheck::Locked : LoginCheck::NoLoginTable;
    };
    if (const int prepared = sqlite3_prepare_v2(db, "SELECT PASSWORD_HASH FROM ENG_LOGINS WHERE LOGIN = ?1", -1, &stmt, nullptr);
        prepared != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return unread(prepared);
    }
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    // Only the first row is read. SQLITE_DONE means no row for this name and leaves `stored`
    // empty, which is also what a Null hash gives.
    const int rc = sqlite3_step(stmt);
    QString stored;
    if (rc == SQLITE_ROW)
        stored = QString::fromLatin1(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return unread(rc);
    if (stored.isEmpty()) {
        // Pay the same price for an unknown login as for a wrong password.
        static const QString decoy = hashPassword(QStringLiteral("decoy"));
        verifyPassword(decoy, password + QStringLiteral("\x01"));
        return LoginCheck::Refused;
    }
    return verifyPassword(stored, password) ? LoginCheck::Accepted : LoginCheck::Refused;
}

} // namespace dbengine
