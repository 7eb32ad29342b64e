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

// The stored form of a date argument written "DD/MM/YYYY[ HH:MM:SS[.fff]]" or in ISO form;
// `dayOnly` drops the time of day. nullopt when the text is no date.
std::optional<QString> storedDate(const QString& text, bool dayOnly);

QString storedDate(const QDateTime& value, bool dayOnly);

} // namespace dbengine
