#pragma once

#include <QString>

// Adds (or replaces) the aliases QUOVEN_SQL and QUOVEN_ORA for the database
// "<server>/<catalog>.db" in the program folder's dbconfig.cfg; false when the file cannot
// be written. The file holds the password, so only its owner may read it.
bool writeAliases(const QString& programFolder, const QString& server, const QString& catalog, const QString& login,
                  const QString& password);
