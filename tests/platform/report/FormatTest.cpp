#include "dbengine/ResultSet.h"
#include "platform/report/Format.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <algorithm>
#include <string_view>
#include <vector>
#include <gtest/gtest.h>

using namespace report;

namespace {

Format formatOf(const char* spec)
{
    const auto f = Format::parse(QString::fromUtf8(spec));
    EXPECT_TRUE(f.has_value()) << spec;
    return f.value_or(Format());
}

// The value as a cell of a result, the way the report's rows are written: as a text, and
// as the ASCII bytes of a prepared line where the format writes it so (`ascii`), which must
// read the same.
QString cellText(const QVariant& value, const Format& format, bool* ascii = nullptr)
{
    const int id = value.typeId();
    const dbengine::ColumnType type = id == QMetaType::QDateTime ? dbengine::ColumnType::DateTime
        : id == QMetaType::Double                                 ? dbengine::ColumnType::Double
        : id == QMetaType::LongLong                               ? dbengine::ColumnType::Integer
                                                                  : dbengine::ColumnType::Text;
    dbengine::ResultSet rows({{"c", type}});
    rows.appendRow({value});
    QString cell = "what the buffer held before";
    format.writeCell(rows.raw(0, 0), type, cell);
    // Written into a room just as long as the text, then one byte shorter, which refuses
    // it (the address checker sees any write past the room).
    std::vector<char> room(std::size_t(cell.size()));
    const qsizetype written = format.writeAsciiCell(rows.raw(0, 0), type, room.data(), qsizetype(room.size()));
    if (written >= 0) {
        EXPECT_EQ(QString::fromLatin1(room.data(), written), cell) << "the bytes read as the text";
        if (written > 0) {
            std::vector<char> shorter(std::size_t(written - 1));
            EXPECT_EQ(format.writeAsciiCell(rows.raw(0, 0), type, shorter.data(), qsizetype(shorter.size())), -1)
                << "a cell longer than its room is refused";
        }
    }
    if (ascii)
        *ascii = written >= 0;
    return cell;
}

} // namespace

TEST(ReportFormat, WritesValuesTheBrazilianWay)
{
    struct Case {
        QVariant value;
        const char* format;
        const char* expected;
    };
    const QDateTime noon(QDate(2004, 3, 25), QTime(14, 5, 9));
    const QDateTime midnight(QDate(2004, 3, 5), QTime(0, 0));
    const Case cases[] = {
        {1234567.891, "money", "1.234.567,89"},
        {-1234.5, "money", "-1.234,50"},
        {-0.004, "money", "0,00"},
        {0.005, "money", "0,01"},
        {999.995, "money", "1.000,00"},
        {qlonglong(12), "money", "12,00"},
        {QString("10.5"), "money", "10,50"},
        {QString("abc"), "money", "abc"},
        {qlonglong(1234567), "number", "1.234.567"},
        {qlonglong(-1234), "integer", "-1234"},
        {noon, "date", "25/03/2004"},
        {noon, "datetime", "25/03/2004 14:05:09"},
        {QString("2004-03-25 14:05:09"), "date", "25/03/2004"},
        {QString("  texto  "), "text", "  texto  "},
        {QString("Conta Épsilon"), "text", "Conta Épsilon"},
        {QString("Café"), "auto", "Café"},
        {QVariant(), "money", ""},
        {QVariant(QMetaType(QMetaType::QDateTime)), "date", ""},
        // Without a format the value's type decides.
        {qlonglong(1234), "auto", "1234"},
        {2.5, "auto", "2,50"},
        {midnight, "auto", "05/03/2004"},
        {noon, "auto", "25/03/2004 14:05:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const Format format = formatOf(c.format);
        EXPECT_EQ(format.text(Value::fromVariant(c.value)), QString::fromUtf8(c.expected));
        bool ascii = false;
        EXPECT_EQ(cellText(c.value, format, &ascii), QString::fromUtf8(c.expected));
        const std::string_view expected(c.expected);
        EXPECT_EQ(ascii, std::none_of(expected.begin(), expected.end(), [](char b) { return b & 0x80; }))
            << "the quick formats write every ASCII cell as bytes";
    }
}

TEST(ReportFormat, PatternsWriteNumbersAndDatesAsTheReportsAsk)
{
    struct Case {
        QVariant value;
        const char* pattern;
        const char* expected;
    };
    const QDateTime day(QDate(2004, 3, 5), QTime(9, 7, 0));
    const Case cases[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {1234.5678, "#,##0.000", "1.234,568"},
        {-1234.5, "#,##0.00;(#,##0.00)", "(1.234,50)"},   // negatives in parentheses
        {-0.001, "#,##0.00;(#,##0.00)", "0,00"},          // what rounds to nothing has no sign
        {0.0, "#,##0.00;(#,##0.00);-", "-"},              // a section of its own for zero
        {qlonglong(42), "000000", "000042"},              // zero padding
        {QString("123"), "000000", "000123"},
        {qlonglong(30), "000", "030"},
        {0.125, "percent", "12,50%"},
        {0.1256, "0.0%", "12,6%"},
        {1234.5, "R$ #,##0.00", "R$ 1.234,50"},
        {-5.0, "R$ #,##0.00", "-R$ 5,00"},
        {1234.5, "\"R$\" #,##0.00;\"R$\" (#,##0.00)", "R$ 1.234,50"},
        {qlonglong(1133334444), "(##) ####-####", "(11) 3333-4444"},
        {0.5, "#.##", ",5"},
        {2.0, "0.0#", "2,0"},
        {1.5, "0.00000000", "1,50000000"},                // every place asked for, past the sixth
        {qlonglong(7), "0.0000000000", "7,0000000000"},
        {day, "MMMM 'de' yyyy", "março de 2004"},
        {day, "dd/MM/yy HH:mm", "05/03/04 09:07"},
        {day, "dddd", "sexta-feira"},
        {QString("abc"), "#,##0.00", "abc"},              // what is no number stays as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const Format format = formatOf(c.pattern);
        EXPECT_EQ(format.text(Value::fromVariant(c.value)), QString::fromUtf8(c.expected));
        EXPECT_EQ(cellText(c.value, format), QString::fromUtf8(c.expected));
    }
    for (const char* unknown : {"moeda", "R$", "'#,##0'", ""}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(Format::parse(QString::fromUtf8(unknown)).has_value());
    }
}

TEST(ReportNumbers, AreExactAndRefuseWhatTheyCannotHold)
{
    // The largest whole number the database holds, and the sum of two of them.
    const qlonglong largest = std::numeric_limits<qlonglong>::max();
    EXPECT_EQ(cellText(largest, formatOf("number")), "9.223.372.036.854.775.807");
    EXPECT_EQ(cellText(largest, formatOf("money")), "9.223.372.036.854.775.807,00");
    EXPECT_EQ(formatOf("number").text(Value::of(Decimal::fromInteger(largest) + Decimal::fromInteger(largest), false)),
              "18.446.744.073.709.551.614");
    // A decimal the database kept as its text, with more digits than a double holds.
    EXPECT_EQ(cellText(QString("12345678901234567890123.45"), formatOf("money")), "12.345.678.901.234.567.890.123,45");
    // Many amounts add up to the cent.
    Decimal sum;
    for (int i = 0; i < 100000; ++i)
        sum += Decimal::ofDouble(0.1);
    EXPECT_EQ(formatOf("money").text(Value::of(sum, true)), "10.000,00");
    // Beyond the range: an error, never another number.
    EXPECT_THROW(cellText(1e300, formatOf("money")), DecimalError);
    EXPECT_THROW(Decimal::ofDouble(1e40), DecimalError);
    const Decimal big = *Decimal::fromText(QStringLiteral("99999999999999999999999999999999"));
    EXPECT_THROW(big + big, DecimalError);
    EXPECT_THROW(big * big, DecimalError);
    EXPECT_FALSE(Decimal::fromText(QStringLiteral("1e40")).has_value());
    EXPECT_EQ(Decimal::fromText(QStringLiteral("-0.0000005"))->toPlainText(), "-0.000001");
    EXPECT_EQ((Decimal::fromInteger(1) / Decimal::fromInteger(3)).toPlainText(), "0.333333");
    EXPECT_EQ((Decimal::fromInteger(2) / Decimal::fromInteger(3)).toPlainText(), "0.666667");
    // Money divided and multiplied rounds to the cent on the exact value: a quotient or
    // product just off a half cent is not rounded onto it first.
    const struct {
        Decimal value;
        const char* money;
    } cents[] = {
        {Decimal::fromInteger(49999996) / Decimal::fromInteger(10000000000), "0,00"},
        {Decimal::fromInteger(50000004) / Decimal::fromInteger(10000000000), "0,01"},
        {Decimal::fromInteger(-49999996) / Decimal::fromInteger(10000000000), "0,00"},
        {Decimal::fromInteger(1969300) / Decimal::fromInteger(200000), "9,85"}, // 9,8465: a tie of cents
        {*Decimal::fromText(QStringLiteral("0.099999")) * *Decimal::fromText(QStringLiteral("0.05")), "0,00"},
        {*Decimal::fromText(QStringLiteral("196.93")) * *Decimal::fromText(QStringLiteral("96.55")) / *Decimal::fromText(QStringLiteral("193.10")), "98,47"},
    };
    for (const auto& c : cents)
        EXPECT_EQ(formatOf("money").text(Value::of(c.value, true)), c.money) << c.value.toPlainText().toStdString();
}
