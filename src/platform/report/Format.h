#pragma once

#include "dbengine/ResultSet.h"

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

// Writes a cell of a result into `out` (replacing what it held, keeping its room: the
// report writes hundreds of thousands of cells through one buffer). A Null gives the empty
// text; a date is the ISO text the database stores (columns of type DateTime); a number
// may come as its text. A value the format cannot read is written as it is.
void formatCell(const dbengine::RawCell& cell, dbengine::ColumnType type, ValueFormat format, QString& out);

// The same for a value of a formula, a parameter or a row read as QVariant.
QString formatValue(const QVariant& value, ValueFormat format);

// Money with four decimal places, so that sums of many rows add up exactly to the cent.
using Amount = qint64; // value times 10,000
std::optional<Amount> amountOf(const dbengine::RawCell& cell);
std::optional<Amount> amountOf(const QVariant& value);
QString formatAmount(Amount amount, ValueFormat format);

} // namespace report
