#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// How a report writes the values of its columns, the Brazilian way.
namespace report {

enum class ValueFormat {
    Automatic, // by the value's type: integer, money, date (date-time when it has a time), text
    Text,
    Integer,   // 1234
    Number,    // 1.234 (no decimals)
    Money,     // 1.234,56
    Date,      // 25/03/2004
    DateTime,  // 25/03/2004 14:05:09
};

// Reads a format name of a report definition ("text", "integer", "number", "money",
// "date", "datetime"); nullopt for an unknown name.
std::optional<ValueFormat> valueFormatFromName(const QString& name);

// A Null gives the empty text. A date may come as a date-time value or as the ISO text
// the database stores; a number as a number or as its text.
QString formatValue(const QVariant& value, ValueFormat format);

// Money with four decimal places, so that sums of many rows add up exactly to the cent.
using Amount = qint64; // value times 10,000
std::optional<Amount> amountOf(const QVariant& value);
QString formatAmount(Amount amount, ValueFormat format);

} // namespace report
