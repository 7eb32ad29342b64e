#include "platform/report/Format.h"

#include <QDateTime>
#include <cmath>

namespace report {

namespace {

using dbengine::ColumnType;
using dbengine::RawCell;

constexpr Amount kScale = 10000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" (or with "T", or with fractions), as the database
// stores dates. Returns false for any other text.
bool isIsoDate(const char* t, qsizetype n)
{
    if (n < 10 || t[4] != '-' || t[7] != '-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(t[i]))
            return false;
    }
    if (n == 10)
        return true;
    if (n < 19 || (t[10] != ' ' && t[10] != 'T') || t[13] != ':' || t[16] != ':')
        return false;
    for (int i : {11, 12, 14, 15, 17, 18}) {
        if (!isDigit(t[i]))
            return false;
    }
    return true;
}

bool hasTimeOfDay(const char* t, qsizetype n)
{
    return n >= 19 && !(t[11] == '0' && t[12] == '0' && t[14] == '0' && t[15] == '0' && t[17] == '0' && t[18] == '0');
}

// dd/MM/yyyy, and " HH:mm:ss" with the time, from the ISO text.
void appendIsoDate(const char* t, qsizetype n, bool withTime, QString& out)
{
    const char d[] = {t[8], t[9], '/', t[5], t[6], '/', t[0], t[1], t[2], t[3]};
    out.append(QLatin1StringView(d, 10));
    if (withTime) {
        out.append(u' ');
        out.append(n >= 19 ? QLatin1StringView(t + 11, 8) : QLatin1StringView("00:00:00"));
    }
}

// Digits with "." between the thousands.
void appendGrouped(quint64 whole, bool group, QString& out)
{
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    int digits = 0;
    do {
        if (group && digits && digits % 3 == 0)
            *--p = '.';
        *--p = char('0' + whole % 10);
        whole /= 10;
        ++digits;
    } while (whole);
    out.append(QLatin1StringView(p, end - p));
}

void appendAmount(Amount amount, ValueFormat format, QString& out)
{
    const bool negative = amount < 0;
    const quint64 magnitude = negative ? quint64(-(amount + 1)) + 1 : quint64(amount);
    // What is left after rounding: "-0,00" is written without its sign.
    const quint64 shown = format == ValueFormat::Money ? (magnitude + kScale / 200) / (kScale / 100)
                                                       : (magnitude + kScale / 2) / kScale;
    if (negative && shown != 0)
        out.append(u'-');
    if (format == ValueFormat::Money) {
        appendGrouped(shown / 100, true, out);
        out.append(u',');
        out.append(QChar(u'0' + int(shown % 100 / 10)));
        out.append(QChar(u'0' + int(shown % 10)));
    } else {
        appendGrouped(shown, format == ValueFormat::Number, out);
    }
}

void appendUtf8(const char* text, qsizetype length, QString& out)
{
    bool ascii = true;
    for (qsizetype i = 0; i < length && ascii; ++i)
        ascii = static_cast<unsigned char>(text[i]) < 0x80;
    if (ascii)
        out.append(QLatin1StringView(text, length));
    else
        out.append(QString::fromUtf8(text, length));
}

// A number written in a text cell (what a view may give for a computed amount).
std::optional<double> numberInText(const char* text, qsizetype length)
{
    bool ok = false;
    const double d = QByteArray::fromRawData(text, length).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

ValueFormat automaticFormat(const RawCell& cell, ColumnType type)
{
    switch (cell.kind) {
    case RawCell::Kind::Integer:
        return type == ColumnType::Decimal || type == ColumnType::Double ? ValueFormat::Money : ValueFormat::Integer;
    case RawCell::Kind::Real:
        return ValueFormat::Money;
    case RawCell::Kind::Text:
        if (type == ColumnType::DateTime && isIsoDate(cell.text, cell.length))
            return hasTimeOfDay(cell.text, cell.length) ? ValueFormat::DateTime : ValueFormat::Date;
        return ValueFormat::Text;
    case RawCell::Kind::Null:
        break;
    }
    return ValueFormat::Text;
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

std::optional<Amount> amountOf(const RawCell& cell)
{
    switch (cell.kind) {
    case RawCell::Kind::Integer: return cell.integer * kScale;
    case RawCell::Kind::Real: return Amount(std::llround(cell.real * double(kScale)));
    case RawCell::Kind::Text:
        if (const auto d = numberInText(cell.text, cell.length))
            return Amount(std::llround(*d * double(kScale)));
        return std::nullopt;
    case RawCell::Kind::Null: break;
    }
    return std::nullopt;
}

void formatCell(const RawCell& cell, ColumnType type, ValueFormat format, QString& out)
{
    out.resize(0);
    if (cell.kind == RawCell::Kind::Null)
        return;
    if (format == ValueFormat::Automatic)
        format = automaticFormat(cell, type);
    switch (format) {
    case ValueFormat::Integer:
    case ValueFormat::Number:
    case ValueFormat::Money:
        if (const auto amount = amountOf(cell)) {
            appendAmount(*amount, format, out);
            return;
        }
        break;
    case ValueFormat::Date:
    case ValueFormat::DateTime:
        if (cell.kind == RawCell::Kind::Text && isIsoDate(cell.text, cell.length)) {
            appendIsoDate(cell.text, cell.length, format == ValueFormat::DateTime, out);
            return;
        }
        break;
    default:
        break;
    }
    switch (cell.kind) {
    case RawCell::Kind::Integer: out.append(QString::number(cell.integer)); break;
    case RawCell::Kind::Real: out.append(QString::number(cell.real, 'g', 15)); break;
    case RawCell::Kind::Text: appendUtf8(cell.text, cell.length, out); break;
    case RawCell::Kind::Null: break;
    }
}

QString formatValue(const QVariant& value, ValueFormat format)
{
    RawCell cell;
    ColumnType type = ColumnType::Text;
    QByteArray text;
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        cell.kind = RawCell::Kind::Integer;
        cell.integer = value.toLongLong();
        break;
    case QMetaType::Double:
        cell.kind = RawCell::Kind::Real;
        cell.real = value.toDouble();
        break;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        type = ColumnType::DateTime;
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        break;
    default:
        text = value.toString().toUtf8();
        break;
    }
    if (cell.kind == RawCell::Kind::Null) {
        cell.kind = RawCell::Kind::Text;
        cell.text = text.constData();
        cell.length = text.size();
    }
    QString out;
    formatCell(cell, type, format, out);
    return out;
}

std::optional<Amount> amountOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double: return Amount(std::llround(value.toDouble() * double(kScale)));
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return value.toLongLong() * kScale;
    default: break;
    }
    const QByteArray text = value.toString().toUtf8();
    RawCell cell;
    cell.kind = RawCell::Kind::Text;
    cell.text = text.constData();
    cell.length = text.size();
    return amountOf(cell);
}

QString formatAmount(Amount amount, ValueFormat format)
{
    QString out;
    appendAmount(amount, format, out);
    return out;
}

} // namespace report
