/*
 * Tests convertArgument, which turns a call's argument into the value bound to a parameter of a
 * given type, size and dialect. The helper outcome reduces each conversion to one text: "NULL",
 * "type:value", or "#number text" for an EngineError. The cases therefore compare plain strings.
 * The first test checks that a plain text and its general form convert alike in both dialects, and
 * that SQL Server gives the expected result. The other tests cover empty and null arguments per
 * dialect, and QDate or QDateTime arguments.
 */
#include "EngineFixture.h"
#include "dbengine/ArgumentConversion.h"

#include <gtest/gtest.h>

using dbengine::Dialect;
using dbengine::ParamType;

namespace {

// A conversion's outcome as one comparable text: the value with its type, or the error.
QString outcome(const QVariant& argument, const dbengine::ParamInfo& param, Dialect dialect)
{
    // Catching EngineError makes a failed conversion an ordinary outcome, so a case can expect an
    // error number just as it expects a value.
    try {
        const QVariant value = dbengine::convertArgument(argument, param, dialect);
        if (value.isNull())
            return QStringLiteral("NULL");
        // The type name keeps "qlonglong:7" apart from "QString:7"; for example, "007" for an
        // Integer parameter gives "qlonglong:7".
        return QStringLiteral("%1:%2").arg(QLatin1String(value.typeName()), value.toString());
    } catch (const dbengine::EngineError& error) {
        // The number leads the text so that an expected "#8114", matched as a prefix by the tests,
        // checks the number without the message.
        return QStringLiteral("#%1 %2").arg(error.nativeNumber()).arg(error.text());
    }
}

// Only the character cases read size; a VarChar of size -1 takes the 27-character text below.
dbengine::ParamInfo param(ParamType type, int size = 0)
{
    dbengine::ParamInfo info;
    info.name = QStringLiteral("@Valor");
    info.type = type;
    info.size = size;
    return info;
}

// The same argument in a form that no shortcut takes: a number or date text with blanks
// around it (read trimmed), a text as bytes.
QVariant generalForm(const QString& text, ParamType type)
{
    // Character types get UTF-8 bytes, since surrounding blanks would change their value. "açãoé"
    // is 10 bytes but 5 characters, so the VarChar(5) case shows the size limit counts decoded
    // characters.
    if (type == ParamType::VarChar || type == ParamType::Char)
        return text.toUtf8();
    // Any other type gets blanks on both sides, which the conversion must trim, so "  42 " reads
    // as 42 too.
    return QStringLiteral("  %1 ").arg(text);
}

} // namespace

TEST(ArgumentConversionTest, CommonFormsConvertAsTheGeneralReadingDoes)
{
    struct Case {
        ParamType type;
        int size;
        const char* text;
        const char* expected; // SQL Server; an error as "#number"
    };
    // Char drops trailing blanks ("AB " to "AB") but keeps a leading one (" çã"). Date drops the
    // time, a year such as 999 prints as "0999", and a full-width digit is refused with #241.
    const Case cases[] = {
        {ParamType::Integer, 0, "42", "qlonglong:42"},
        {ParamType::Integer, 0, "-7", "qlonglong:-7"},
        {ParamType::Integer, 0, "-0", "qlonglong:0"},
        {ParamType::Integer, 0, "007", "qlonglong:7"},
        {ParamType::Integer, 0, "999999999999999", "qlonglong:999999999999999"},
        {ParamType::Integer, 0, "1234567890123456789", "qlonglong:1234567890123456768"}, // read as a double
        {ParamType::Integer, 0, "99999999999999999999", "#8115"},
        {ParamType::Integer, 0, "12.9", "qlonglong:12"},
        {ParamType::Integer, 0, "-", "#8114"},
        {ParamType::Integer, 0, "1 2", "#8114"},
        {ParamType::Integer, 0, "x1", "#8114"},
        {ParamType::VarChar, 5, "abc", "QString:abc"},
        {ParamType::VarChar, 5, "ab  ", "QString:ab  "},
        {ParamType::VarChar, 5, "açãoé", "QString:açãoé"},
        {ParamType::VarChar, 5, "açãoéx", "#8152"},
        {ParamType::VarChar, -1, "a longer text than any size", "QString:a longer text than any size"},
        {ParamType::Char, 3, "AB", "QString:AB"},
        {ParamType::Char, 3, "AB ", "QString:AB"},
        {ParamType::Char, 3, "A     ", "QString:A"},
        {ParamType::Char, 3, " çã", "QString: çã"},
        {ParamType::Char, 3, "ABCD", "#8152"},
        {ParamType::DateTime, 0, "31/01/2024", "QString:2024-01-31 00:00:00"},
        {ParamType::DateTime, 0, "31/01/2024 15:20:05", "QString:2024-01-31 15:20:05"},
        {ParamType::DateTime, 0, "2024-02-29", "QString:2024-02-29 00:00:00"},
        {ParamType::DateTime, 0, "2024-02-29 23:59:59", "QString:2024-02-29 23:59:59"},
        {ParamType::DateTime, 0, "01/01/0999 00:00:01", "QString:0999-01-01 00:00:01"},
        {ParamType::DateTime, 0, "1/2/2024 3:04", "QString:2024-02-01 03:04:00"},
        {ParamType::Date, 0, "31/01/2024 15:20:05", "QString:2024-01-31 00:00:00"},
        {ParamType::Date, 0, "2024-02-29 23:59:59", "QString:2024-02-29 00:00:00"},
        {ParamType::Date, 0, "2024-02-29", "QString:2024-02-29 00:00:00"},
        {ParamType::DateTime, 0, "29/02/2023", "#241"},
        {ParamType::DateTime, 0, "31/01/2024 24:00:00", "#241"},
        {ParamType::DateTime, 0, "31/01/2024 23:60:00", "#241"},
        {ParamType::DateTime, 0, "31/13/2024", "#241"},
        {ParamType::DateTime, 0, "00/01/2024", "#241"},
        {ParamType::DateTime, 0, "01/01/0000", "#241"},
        {ParamType::DateTime, 0, "2024-00-10 10:00:00", "#241"},
        {ParamType::DateTime, 0, "2024-01-10x10:00:00", "#241"},
        {ParamType::DateTime, 0, "31-01-2024", "#241"},
        {ParamType::DateTime, 0, "３1/01/2024", "#241"},
    };
    // Both dialects must agree across the two forms; only SQL Server has fixed expectations in
    // this table.
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        for (const Case& c : cases) {
            const QString text = QString::fromUtf8(c.text);
            const dbengine::ParamInfo info = param(c.type, c.size);
            const QString got = outcome(text, info, dialect);
            EXPECT_EQ(got, outcome(generalForm(text, c.type), info, dialect)) << dialectName(dialect) << " " << c.text;
            if (dialect == Dialect::SqlServer) {
                // startsWith lets "#8152" match the error whatever its message says.
                EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.expected))) << c.text << ": " << got.toStdString();
            }
        }
    }
}

TEST(ArgumentConversionTest, EmptyAndNullArgumentsFollowTheDialect)
{
    struct Case {
        ParamType type;
        QVariant argument;
        const char* sqlServer;
        const char* oracle;
    };
    // An empty or null VarChar stays an empty string on SQL Server but becomes NULL on Oracle.
    // Blank Char text trims to empty in both dialects, while a single blank VarChar keeps its
    // blank. Blank or empty number and date text gives NULL.
    const Case cases[] = {
        {ParamType::VarChar, QString(), "QString:", "NULL"},
        {ParamType::VarChar, QStringLiteral(""), "QString:", "NULL"},
        {ParamType::Char, QStringLiteral("   "), "QString:", "QString:"},
        {ParamType::VarChar, QStringLiteral(" "), "QString: ", "QString: "},
        {ParamType::Integer, QStringLiteral(" \t "), "NULL", "NULL"},
        {ParamType::DateTime, QStringLiteral(""), "NULL", "NULL"},
        {ParamType::Date, QVariant(), "NULL", "NULL"},
        {ParamType::Integer, QVariant(), "NULL", "NULL"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome(c.argument, param(c.type, 3), Dialect::SqlServer), QString::fromUtf8(c.sqlServer));
        EXPECT_EQ(outcome(c.argument, param(c.type, 3), Dialect::Oracle), QString::fromUtf8(c.oracle));
    }
}

TEST(ArgumentConversionTest, DateValuesTakeTheStoredForm)
{
    // A QDateTime on 29 February checks a leap day; early, in year 999, checks the four-digit
    // padding.
    const QDateTime moment(QDate(2024, 2, 29), QTime(15, 20, 5));
    const QDateTime early(QDate(999, 12, 31), QTime(23, 59, 59));
    struct Case {
        ParamType type;
        QVariant argument;
        const char* expected;
    };
    // Date and time values become "yyyy-MM-dd HH:mm:ss" text, and Date zeroes the time. A VarChar
    // parameter gets the same text, while Integer refuses it with #8114.
    const Case cases[] = {
        {ParamType::DateTime, moment, "QString:2024-02-29 15:20:05"},
        {ParamType::Date, moment, "QString:2024-02-29 00:00:00"},
        {ParamType::DateTime, QDate(2024, 12, 31), "QString:2024-12-31 00:00:00"},
        {ParamType::DateTime, early, "QString:0999-12-31 23:59:59"},
        {ParamType::Date, early, "QString:0999-12-31 00:00:00"},
        {ParamType::VarChar, moment, "QString:2024-02-29 15:20:05"},
        {ParamType::Integer, moment, "#8114"},
    };
    for (const Case& c : cases) {
        // Size 30 leaves room for the 19-character date text in the VarChar case.
        const QString got = outcome(c.argument, param(c.type, 30), Dialect::SqlServer);
        EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.expected))) << c.expected << ": " << got.toStdString();
    }
}
