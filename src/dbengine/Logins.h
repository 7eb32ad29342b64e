#pragma once

#include <QString>

struct sqlite3;

namespace dbengine {

// Database logins are rows of the engine's own table ENG_LOGINS (LOGIN, PASSWORD_HASH):
// the name, compared without regard to case, and a salted one-way hash of the password
// (Argon2id in libsodium's self-describing text form). Verifying a hash is slow on
// purpose, so a process remembers the credentials it has verified, as a keyed digest of
// the password under a key of its own, and later openings with them cost a digest.

// The stored form of a password.
QString hashPassword(const QString& password);

// Whether `password` matches a stored form.
bool verifyPassword(const QString& storedHash, const QString& password);

// Adds a login (or gives an existing one a new password); throws std::runtime_error.
void setLogin(sqlite3* db, const QString& login, const QString& password);

// Whether the database knows the login with this password. Locked: another connection kept
// the database locked past the wait, so that it could not be read.
enum class LoginCheck { Accepted, Refused, NoLoginTable, Locked };
LoginCheck checkLogin(sqlite3* db, const QString& login, const QString& password);

} // namespace dbengine
