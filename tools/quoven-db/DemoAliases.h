#pragma once

#include <QString>

// Adds (or replaces) the aliases QUOVEN_SQL and QUOVEN_ORA for the database
// "<server>/<catalog>.db" in the program folder's dbconfig.cfg, read as the client reads it:
// every other line stays as it stands, in the file's code page or UTF-8.
// The file holds the passwords, so only its owner may read it; it is replaced whole, so that
// a write that fails (a full disk) leaves it as it was. Returns why it was not written, or
// nothing.
QString writeAliases(const QString& programFolder, const QString& server, const QString& catalog, const QString& login,
                     const QString& password);
