#pragma once

#include <QString>
#include <optional>

// The 8-bit Windows code page (Windows-1252, the PDF's WinAnsiEncoding): what the standard
// PDF fonts draw, and what the program folder's configuration files may be written in.
namespace report {

// The code of a character, a blank for a control character; nullopt for a character the
// code page does not have.
std::optional<unsigned char> winAnsiCode(QChar c);

// The code of a character; "?" for a character the code page does not have.
unsigned char toWinAnsi(QChar c);

// Whether every character of the text has a code (the fast PDF writer can draw it).
bool isWinAnsi(QStringView text);

// The character of a code; the five codes the code page leaves undefined stand for
// themselves, as Windows maps them.
QChar fromWinAnsi(unsigned char code);

// The code of a character as the code page stores text, controls and the undefined codes'
// own characters included: the inverse of fromWinAnsi; nullopt for a character the code
// page does not have.
std::optional<unsigned char> winAnsiByte(QChar c);

} // namespace report
