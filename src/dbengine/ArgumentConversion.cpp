#include "dbengine/ArgumentConversion.h"

#include "dbengine/IsoDate.h"
#include "dbengine/NativeErrors.h"
#include "dbengine/VariantKind.h"
#include "dbengine/dialect/Dialect.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace dbengine {

namespace {

bool isNumber(const QVariant& value)
{
    return isIntegerValue(value) || isFloatingValue(value);
}

// The QString a text argument holds, without a copy.
const QString& heldText(const QVariant& argument)
{
    return *static_cast<const QString*>(argument.constData());
}

// What trimmed().isEmpty() tells, without making the trimmed copy.
bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// Decimal digits at `at`; -1 when any is not one.
int digitsAt(QStringView text, qsizetype at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// A whole number written as plain digits, as callers pass codes and ids: up to 15 digits,
// which a double (what the general reading goes through) holds exactly.
std::optional<qlonglong> plainInteger(QStringView text)
{
    const qsizetype sign = !text.isEmpty() && text[0] == u'-' ? 1 : 0;
    const qsizetype count = text.size() - sign;
    if (count < 1 || count > 15)
        return std::nullopt;
    qlonglong value = 0;
    for (qsizetype i = sign; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return sign ? -value : value;
}

// 'DD/MM/YYYY', 'YYYY-MM-DD', either with ' HH:MM:SS', as nearly every caller writes a date,
// read by hand into the stored form. nullopt for anything else, even a date the general
// reading accepts, so that it decides (and words the refusal).
std::optional<QString> plainDate(QStringView text, bool dayOnly)
{
    const qsizetype length = text.size();
    if (length != 10 && length != 19)
        return std::nullopt;
    int year = -1, month = -1, day = -1;
    if (text[2] == u'/' && text[5] == u'/') {
        day = digitsAt(text, 0, 2);
        month = digitsAt(text, 3, 2);
        year = digitsAt(text, 6, 4);
    } else if (text[4] == u'-' && text[7] == u'-') {
        year = digitsAt(text, 0, 4);
        month = digitsAt(text, 5, 2);
        day = digitsAt(text, 8, 2);
    } else {
        return std::nullopt;
    }
    int hour = 0, minute = 0, second = 0;
    if (length == 19) {
        if (text[10] != u' ' || text[13] != u':' || text[16] != u':')
            return std::nullopt;
        hour = digitsAt(text, 11, 2);
        minute = digitsAt(text, 14, 2);
        second = digitsAt(text, 17, 2);
    }
    if (year < 1 || month < 0 || day < 0 || !QDate::isValid(year, month, day) || hour < 0 || hour > 23 || minute < 0
        || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (dayOnly)
        hour = minute = second = 0;
    char stored[] = "0000-00-00 00:00:00";
    const auto two = [&stored](int at, int n) {
        stored[at] = char('0' + n / 10);
        stored[at + 1] = char('0' + n % 10);
    };
    two(0, year / 100);
    two(2, year % 100);
    two(5, month);
    two(8, day);
    two(11, hour);
    two(14, minute);
    two(17, second);
    return QString::fromLatin1(stored, 19);
}

QString asText(const QVariant& value)
{
    if (isDateValue(value))
        return storedDate(value.toDateTime(), false);
    if (isFloatingValue(value))
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

double readNumber(const QVariant& argument, Dialect dialect, const char* typeName)
{
    if (isNumber(argument))
        return argument.toDouble();
    bool ok = false;
    const double value = isDateValue(argument) ? 0 : argument.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw faultError(Fault::NotANumber, dialect, {asText(argument), QString::fromLatin1(typeName)});
    return value;
}

QVariant toInteger(const QVariant& argument, Dialect dialect)
{
    if (argument.typeId() == QMetaType::LongLong || argument.typeId() == QMetaType::Int)
        return argument.toLongLong();
    if (argument.typeId() == QMetaType::QString) {
        if (const auto value = plainInteger(heldText(argument)))
            return *value;
    }
    const double value = std::trunc(readNumber(argument, dialect, "int"));
    if (std::fabs(value) > 9.2e18)
        throw faultError(Fault::NumberOverflow, dialect, {asText(argument)});
    return qlonglong(value);
}

// The value rounded half away from zero to `scale` decimals, on the decimal it stands for:
// a double holds 15 significant digits, and a quotient that is a tie on paper (98,465)
// lies a hair below it as a double, where value * 100 rounds down.
double roundedDecimal(double value, int scale)
{
    // Away from a tie the double and the decimal it stands for round alike, and the text of
    // its digits is not needed: that is nearly every value a procedure assigns.
    const double factor = std::pow(10.0, scale);
    const double scaled = value * factor;
    const double fraction = std::fabs(scaled - std::trunc(scaled));
    if (std::fabs(fraction - 0.5) > 1e-9 + std::fabs(scaled) * 1e-13)
        return std::round(scaled) / factor;
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", value); // d.dddddddddddddde+X
    long long digits = 0;
    for (const char* c = text; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9')
            digits = digits * 10 + (*c - '0');
    const int shift = std::atoi(std::strchr(text, 'e') + 1) - 14 + scale; // value = digits x 10^(shift - scale)
    if (shift >= 0 || shift < -17)
        return std::round(scaled) / factor;
    long long unit = 1;
    for (int i = shift; i < 0; ++i)
        unit *= 10;
    const long long whole = digits / unit + (digits % unit * 2 >= unit ? 1 : 0);
    return (value < 0 ? -double(whole) : double(whole)) / factor;
}

QVariant toNumeric(const QVariant& argument, const ParamInfo& param, Dialect dialect)
{
    double value = readNumber(argument, dialect, "numeric");
    if (param.precision > 0) {
        value = roundedDecimal(value, param.scale);
        if (std::fabs(value) >= std::pow(10.0, param.precision - param.scale))
            throw faultError(Fault::NumberOverflow, dialect, {asText(argument)});
    }
    return value;
}

QVariant toText(const QVariant& argument, const ParamInfo& param, Dialect dialect)
{
    // A text within its size, and for CHAR without trailing blanks, is taken as it is.
    if (argument.typeId() == QMetaType::QString) {
        const QString& given = heldText(argument);
        if ((param.size <= 0 || given.size() <= param.size)
            && (param.type != ParamType::Char || given.isEmpty() || !given.endsWith(u' ')))
            return argument;
    }
    QString text = asText(argument);
    if (param.type == ParamType::Char) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u' ')
            --end;
        text.truncate(end);
    }
    if (param.size > 0 && text.size() > param.size)
        throw faultError(Fault::TextTooLong, dialect,
                         {param.name, QString::number(text.size()), QString::number(param.size)});
    return text;
}

QVariant toDate(const QVariant& argument, const ParamInfo& param, Dialect dialect)
{
    const bool dayOnly = param.type == ParamType::Date;
    if (isDateValue(argument))
        return storedDate(argument.toDateTime(), dayOnly);
    if (argument.typeId() == QMetaType::QString) {
        if (auto stored = plainDate(heldText(argument), dayOnly))
            return *std::move(stored);
    }
    // Date texts read as the dialect reads its date literals.
    const auto stored = isNumber(argument) ? std::nullopt : dateTextToIso(argument.toString().trimmed());
    if (!stored)
        throw faultError(Fault::NotADate, dialect, {asText(argument)});
    return dayOnly ? stored->left(10) + QStringLiteral(" 00:00:00") : *stored;
}

QJsonValue jsonValue(const QVariant& value)
{
    if (value.isNull())
        return QJsonValue(QJsonValue::Null);
    if (isFloatingValue(value))
        return value.toDouble();
    if (isNumber(value))
        return qint64(value.toLongLong());
    return asText(value);
}

} // namespace

QString jsonList(const QVariant& argument)
{
    QJsonArray array;
    if (argument.typeId() == QMetaType::QVariantMap) {
        const QVariant items = argument.toMap().value(QLatin1String(kExcludedListKey));
        const QJsonDocument inner = QJsonDocument::fromJson(jsonList(items).toUtf8());
        const QJsonObject excluded{{QLatin1String(kExcludedListKey), inner.array()}};
        return QString::fromUtf8(QJsonDocument(excluded).toJson(QJsonDocument::Compact));
    }
    if (argument.typeId() == QMetaType::QVariantList) {
        for (const QVariant& item : argument.toList())
            array.append(jsonValue(item));
    } else {
        const QString text = argument.toString().trimmed();
        if (text.startsWith(u'[')) {
            const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
            if (document.isArray())
                return text;
        }
        array.append(jsonValue(argument));
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QVariant convertArgument(const QVariant& argument, const ParamInfo& param, Dialect dialect)
{
    if (argument.isNull())
        return {};
    const bool textual = param.type == ParamType::VarChar || param.type == ParamType::Char;
    // Oracle reads the empty text as NULL.
    if (argument.typeId() == QMetaType::QString
        && (textual ? dialect == Dialect::Oracle && heldText(argument).isEmpty() : isBlank(heldText(argument))))
        return {};
    switch (param.type) {
    case ParamType::Integer:
        return toInteger(argument, dialect);
    case ParamType::Numeric:
        return toNumeric(argument, param, dialect);
    case ParamType::VarChar:
    case ParamType::Char:
        return toText(argument, param, dialect);
    case ParamType::Date:
    case ParamType::DateTime:
        return toDate(argument, param, dialect);
    case ParamType::List:
        return jsonList(argument);
    }
    return argument;
}

} // namespace dbengine
