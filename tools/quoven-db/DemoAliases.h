#pragma once

#include <QByteArray>
#include <QString>

// The aliases QUOVEN_SQL and QUOVEN_ORA for the database "<server>/<catalog>.db" in the
// program folder's dbconfig.cfg, read as the client reads it: every other line stays byte for
// byte, its line end and a byte-order mark opening the file included, and the new lines end
// as the file's first line does, in the file's code page or UTF-8. The file holds the
// passwords, so only its owner may read it.
class AliasesFile {
public:
    // Reads the file and makes its new content, nothing written yet. Throws
    // dbengine::InitError when the file cannot be read, or when a value cannot stand in an
    // alias line as the program reads it: a line end, a text the program reads wherever it
    // stands in a connection string (see DemoAliases.cpp), a character outside the file's
    // code page.
    AliasesFile(const QString& programFolder, const QString& server, const QString& catalog, const QString& login,
                const QString& password);

    // Replaces the file whole with its new content, so that a write that fails (a full disk)
    // leaves it as it was. Throws dbengine::InitError.
    void write() const;

private:
    QString m_path;
    QByteArray m_content;
};
