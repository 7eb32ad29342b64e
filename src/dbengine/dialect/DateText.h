#pragma once

// Dates as the servers read and write them in text, and as the database stores them:
// ISO text 'YYYY-MM-DD HH:MM:SS', always with the time of day.

#include <QString>
#include <QStringView>
#include <optional>

namespace dbengine::dialect {

struct Stamp {
    int year = 1900;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millis = 0;
};

bool isValid(const Stamp& s);
// The stored form (no fraction of a second).
QString isoText(const Stamp& s);

// The stored form and its shorter variants: YYYY-MM-DD[( |T)HH:MM[:SS[.fff]]].
std::optional<Stamp> parseIso(QStringView text);
// D/M/YYYY [H:MI[:SS[.fff]]], blanks around allowed: the Brazilian form, style 103.
std::optional<Stamp> parseDayFirst(QStringView text);
// A date literal as the client writes it beside a date column: exactly DD/MM/YYYY or
// DD/MM/YYYY HH:MM:SS, or ISO YYYY-MM-DD[ HH:MM]. Nothing looser, so that other texts
// that merely hold slashes are left alone.
std::optional<Stamp> parseClientLiteral(QStringView text);

// SQL Server CONVERT to a date from text; style 0 (none given) reads day-first or ISO,
// as a server set to the Brazilian date format does.
std::optional<Stamp> parseSqlServerStyle(QStringView text, int style);
// SQL Server CONVERT of a date to text; nullopt for a style it does not know.
std::optional<QString> formatSqlServerStyle(const Stamp& s, int style);

enum class MaskError { None, BadMask, NoMatch, BadMonth, BadDay, BadHour, BadMinute, BadSecond };
// Oracle TO_DATE: reads text by a format mask (DD, MM, MON, MONTH, YYYY, YY, RR, RRRR,
// HH, HH12, HH24, MI, SS, AM/PM and separators). Text that ends before the mask leaves
// the rest at its default (midnight).
std::optional<Stamp> parseOracleMask(QStringView text, QStringView mask, MaskError* error);
// Oracle TO_CHAR of a date by a format mask; nullopt (with BadMask) for an element it
// does not know.
std::optional<QString> formatOracleMask(const Stamp& s, QStringView mask);

} // namespace dbengine::dialect
