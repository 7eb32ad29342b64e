/*
 * Maps characters to Windows-1252 codes and back: codes 32 to 126 and 160 to 255 are the Latin-1
 * characters themselves, and a table covers 128 to 159. winAnsiCode is for drawing, so a control
 * becomes a blank and an undefined code has no character. winAnsiByte is for storage: it keeps
 * controls and the undefined codes as their own bytes, undoing fromWinAnsi.
 */
#include "platform/report/WinAnsi.h"

namespace report {

namespace {

// The codes 128 to 159 that stand for other characters than Latin-1's (0: unused).
const char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

} // namespace

std::optional<unsigned char> winAnsiCode(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 32 && u < 127) || (u >= 160 && u <= 255))
        return static_cast<unsigned char>(u);
    // Characters 127 to 159 reach the table lookup and find no entry.
    if (u < 32)
        return static_cast<unsigned char>(' ');
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == u)
            return static_cast<unsigned char>(128 + i);
    }
    return std::nullopt;
}

unsigned char toWinAnsi(QChar c)
{
    return winAnsiCode(c).value_or(static_cast<unsigned char>('?'));
}

bool isWinAnsi(QStringView text)
{
    for (const QChar c : text) {
        if (!winAnsiCode(c))
            return false;
    }
    return true;
}

QChar fromWinAnsi(unsigned char code)
{
    // A code from 0x80 to 0x9F with a table entry gives that character; any other code gives
    // itself.
    return code >= 0x80 && code < 0xA0 && kHigh[code - 0x80] ? QChar(kHigh[code - 0x80]) : QChar(code);
}

std::optional<unsigned char> winAnsiByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u < 0xA0 && !kHigh[u - 0x80]))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace report
