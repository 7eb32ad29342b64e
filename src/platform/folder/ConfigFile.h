#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <optional>

// The program folder's configuration files (dbconfig.cfg, datasources.cfg): one
// "alias#value" entry a line. The client and the tools that write them read them here alike.

// A configuration file's text: UTF-8 when its bytes are valid UTF-8, else the 8-bit Windows
// code page (Windows-1252); a byte-order mark opening it is no part of it.
struct ConfigText {
    QStringList lines;     // a line ends at CR LF, CR or LF; the end of the last one may be missing
    bool codePage = false; // read in the code page
    // The bytes as they stand, for a writer that keeps the lines it leaves alone byte for
    // byte: the byte-order mark, and each line with its end.
    QByteArray byteOrderMark;
    QByteArrayList written;
};

ConfigText readConfigText(const QByteArray& bytes);

// The alias of an entry line: the text before its first "#", exactly as written; empty when
// the line is no entry (no "#", or "#" its first character). Aliases compare without regard
// to case, and the first entry of an alias counts.
QString configAlias(const QString& line);

// The first character of `text` that the code page has no byte for; nothing when it has
// them all.
std::optional<QChar> outsideCodePage(QStringView text);

// The bytes of a configuration file's text: in the code page when `codePage`, so that the
// lines read from it come back byte for byte and the file stays what its other writers made
// of it (a character outside the code page, which a writer refuses first, see
// outsideCodePage, is written "?"); otherwise UTF-8.
QByteArray configBytes(const QString& text, bool codePage);
