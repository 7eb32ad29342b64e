#pragma once

#include "dbengine/ResultSet.h"
#include "platform/report/Value.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How a report writes its values, the Brazilian way ("1.234,56", "25/03/2004", "março").
//
// A format is a name or a pattern:
//   auto      by the value: whole numbers as 1234, numbers with decimals as money, dates
//             with or without their time, texts as they are
//   text      as it is;  integer  1234;  number  1.234;  money  1.234,56;  percent  12,50%
//   date      25/03/2004;  datetime  25/03/2004 14:05:09
//   a number pattern, as the old program's Format function reads it: 0 and # digit places,
//   "," grouping, "." the decimal point, "%" per cent (times 100), sections for negatives
//   and zero after ";", anything else literal ("R$ #,##0.00;(R$ #,##0.00)", "000000",
//   "(##) ####-####", "#,##0.000");
//   a date pattern: d dd ddd dddd M MM MMM MMMM yy yyyy H HH m mm s ss, 'quoted text'
//   ("MMMM 'de' yyyy", "MMM/yy").
// A pattern is for numbers when it holds 0 or # outside quotes, for dates otherwise.
namespace report {

class NumberPattern;

class Format {
public:
    enum class Kind { Automatic, Text, Number, Date };

    Format(); // automatic
    // nullopt for a name or pattern that is neither.
    static std::optional<Format> parse(const QString& spec);

    Kind kind() const { return m_kind; }
    const QString& spec() const { return m_spec; }
    bool isAutomatic() const { return m_kind == Kind::Automatic; }

    // The value written: a number by a number format, a date by a date format (a text that
    // holds one is read as it), anything else as the automatic format writes it.
    QString text(const Value& value) const;
    // A cell of the rows written into `out` (its room kept: the report writes millions of
    // cells through one buffer). Raises DecimalError for a number beyond the range.
    void writeCell(const dbengine::RawCell& cell, dbengine::ColumnType type, QString& out) const;
    // The same cell as plain ASCII bytes written at `out`, which has room for `room`, the
    // quick form of most cells of a long listing; returns their number. -1, what was written
    // meaning nothing, for a cell that is more than ASCII, longer than the room, or that
    // writeCell alone writes (a pattern, an amount beyond the quick digits).
    qsizetype writeAsciiCell(const dbengine::RawCell& cell, dbengine::ColumnType type, char* out, qsizetype room) const;

private:
    enum class Fast { None, Integer, Number, Money, Date, DateTime };

    // Writes the cell into a text or into bytes (see TextOut and AsciiOut); false where `out`
    // takes no such text.
    template <typename Out>
    bool writeCellTo(const dbengine::RawCell& cell, dbengine::ColumnType type, Out& out) const;
    void writeNumber(const Value& value, QString& out) const;
    void writeDate(const Value& value, QString& out) const;

    Kind m_kind = Kind::Automatic;
    Fast m_fast = Fast::None;
    QString m_spec;
    std::shared_ptr<const NumberPattern> m_number;
    QString m_datePattern;
};

// The automatic writing of a value (as Format() writes it).
QString valueText(const Value& value);

} // namespace report
