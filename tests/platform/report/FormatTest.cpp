#include "dbengine/ResultSet.h"
#include "platform/report/Format.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace report;

TEST(ReportFormat, WritesValuesTheBrazilianWay)
{
    struct Case {
        QVariant value;
        ValueFormat format;
        const char* expected;
    };
    const QDateTime noon(QDate(2004, 3, 25), QTime(14, 5, 9));
    const QDateTime midnight(QDate(2004, 3, 5), QTime(0, 0));
    const Case cases[] = {
        {1234567.891, ValueFormat::Money, "1.234.567,89"},
        {-1234.5, ValueFormat::Money, "-1.234,50"},
        {-0.004, ValueFormat::Money, "0,00"},
        {0.005, ValueFormat::Money, "0,01"},
        {999.995, ValueFormat::Money, "1.000,00"},
        {qlonglong(12), ValueFormat::Money, "12,00"},
        {QString("10.5"), ValueFormat::Money, "10,50"},
        {QString("abc"), ValueFormat::Money, "abc"},
        {qlonglong(1234567), ValueFormat::Number, "1.234.567"},
        {qlonglong(-1234), ValueFormat::Integer, "-1234"},
        {noon, ValueFormat::Date, "25/03/2004"},
        {noon, ValueFormat::DateTime, "25/03/2004 14:05:09"},
        {QString("2004-03-25 14:05:09"), ValueFormat::Date, "25/03/2004"},
        {QString("  texto  "), ValueFormat::Text, "  texto  "},
        {QVariant(), ValueFormat::Money, ""},
        {QVariant(QMetaType(QMetaType::QDateTime)), ValueFormat::Date, ""},
        // Without a format the value's type decides.
        {qlonglong(1234), ValueFormat::Automatic, "1234"},
        {2.5, ValueFormat::Automatic, "2,50"},
        {midnight, ValueFormat::Automatic, "05/03/2004"},
        {noon, ValueFormat::Automatic, "25/03/2004 14:05:09"},
    };
    QString cell = "what the buffer held before";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatValue(c.value, c.format), QString(c.expected));
        // The same value as a cell of a result, the way the report's rows are written.
        const int id = c.value.typeId();
        const dbengine::ColumnType type = id == QMetaType::QDateTime ? dbengine::ColumnType::DateTime
            : id == QMetaType::Double                                 ? dbengine::ColumnType::Double
            : id == QMetaType::LongLong                               ? dbengine::ColumnType::Integer
                                                                      : dbengine::ColumnType::Text;
        dbengine::ResultSet rows({{"c", type}});
        rows.appendRow({c.value});
        formatCell(rows.raw(0, 0), type, c.format, cell);
        EXPECT_EQ(cell, QString(c.expected));
    }
}

TEST(ReportFormat, SumsOfManyAmountsAddUpToTheCent)
{
    Amount sum = 0;
    for (int i = 0; i < 100000; ++i)
        sum += *amountOf(0.1);
    EXPECT_EQ(formatAmount(sum, ValueFormat::Money), "10.000,00");
    EXPECT_FALSE(amountOf(QVariant()).has_value());
    EXPECT_FALSE(amountOf(QString("x")).has_value());
}
