#include "platform/report/Format.h"

#include <QDateTime>
#include <cmath>

namespace report {

namespace {

constexpr Amount kScale = 10000;

std::optional<QDateTime> dateTimeOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString text = value.toString().trimmed();
    for (const char* pattern : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(pattern));
        if (dt.isValid())
            return dt;
    }
    return std::nullopt;
}

bool isIntegerType(const QVariant& v)
{
    const int id = v.typeId();
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::ULongLong || id == QMetaType::UInt;
}

// Digits with "." between the thousands.
QString grouped(quint64 whole)
{
    QString digits = QString::number(whole);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u'.');
    return digits;
}

} // namespace

std::optional<ValueFormat> valueFormatFromName(const QString& name)
{
    static const std::pair<const char*, ValueFormat> names[] = {
        {"auto", ValueFormat::Automatic}, {"text", ValueFormat::Text}, {"integer", ValueFormat::Integer},
        {"number", ValueFormat::Number}, {"money", ValueFormat::Money}, {"date", ValueFormat::Date},
        {"datetime", ValueFormat::DateTime},
    };
    for (const auto& [n, f] : names) {
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return f;
    }
    return std::nullopt;
}

std::optional<Amount> amountOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (isIntegerType(value))
        return value.toLongLong() * kScale;
    bool ok = false;
    const double d = value.typeId() == QMetaType::Double ? value.toDouble() : value.toString().trimmed().toDouble(&ok);
    if (value.typeId() != QMetaType::Double && !ok)
        return std::nullopt;
    return Amount(std::llround(d * double(kScale)));
}

QString formatAmount(Amount amount, ValueFormat format)
{
    const bool negative = amount < 0;
    const quint64 magnitude = negative ? quint64(-(amount + 1)) + 1 : quint64(amount);
    QString text;
    quint64 shown = 0; // what is left after rounding: "-0,00" is written without its sign
    if (format == ValueFormat::Money) {
        shown = (magnitude + kScale / 200) / (kScale / 100);
        text = grouped(shown / 100) + u',' + QString::number(shown % 100).rightJustified(2, u'0');
    } else {
        shown = (magnitude + kScale / 2) / kScale;
        text = format == ValueFormat::Number ? grouped(shown) : QString::number(shown);
    }
    if (negative && shown != 0)
        text.prepend(u'-');
    return text;
}

QString formatValue(const QVariant& value, ValueFormat format)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (format == ValueFormat::Automatic) {
        if (isIntegerType(value))
            format = ValueFormat::Integer;
        else if (value.typeId() == QMetaType::Double)
            format = ValueFormat::Money;
        else if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
            format = dateTimeOf(value)->time() == QTime(0, 0) ? ValueFormat::Date : ValueFormat::DateTime;
        else
            format = ValueFormat::Text;
    }
    switch (format) {
    case ValueFormat::Integer:
    case ValueFormat::Number:
    case ValueFormat::Money: {
        const auto amount = amountOf(value);
        return amount ? formatAmount(*amount, format) : value.toString();
    }
    case ValueFormat::Date:
    case ValueFormat::DateTime: {
        const auto dt = dateTimeOf(value);
        if (!dt)
            return value.toString();
        return dt->toString(format == ValueFormat::Date ? QStringLiteral("dd/MM/yyyy")
                                                        : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

} // namespace report
