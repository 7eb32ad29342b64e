#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit Windows code page (Windows-1252, the PDF's WinAnsiEncoding): what the standard
// PDF fonts draw, and what the program folder's configuration files may be written in.
namespace report {

// The code of a character; "?" for a character the code page does not have, a blank for
// a control character.
unsigned char toWinAnsi(QChar c);

// Text of a configuration file: valid UTF-8 as UTF-8, anything else as Windows-1252.
QString decodeConfigText(const QByteArray& bytes);

} // namespace report
