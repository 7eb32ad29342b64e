#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace dbengine {

// Dates live in the database as ISO text "YYYY-MM-DD HH:MM:SS", always with the time part,
// so that text comparison orders them.

// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" (or with "T"), with optional fractions of a
// second; nullopt for anything else or an impossible date.
std::optional<QDateTime> parseIsoDate(const char* text, qsizetype length);

// The same test without building the date: cheap enough for every cell of a result.
bool isIsoDate(const char* text, qsizetype length);

// The stored form of a date; `dayOnly` drops the time of day.
QString storedDate(const QDateTime& value, bool dayOnly);

} // namespace dbengine
