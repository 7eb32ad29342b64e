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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dbengine {

namespace {

bool isNumber(const QVariant& value)
{
    return isIntegerValue(value) || isFloatingValue(value);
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
        && (textual ? dialect == Dialect::Oracle && argument.toString().isEmpty() : argument.toString().trimmed().isEmpty()))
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
