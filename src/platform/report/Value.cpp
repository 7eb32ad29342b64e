/*
 * Builds report values from Qt variants, raw database cells and ISO date texts, turns them back
 * into query parameters, and orders them for sorting and grouping. The of() constructors are where
 * a value's kind and fields get set. fromVariant and fromCell pick among them by the incoming
 * type, and fromCell tries a date, then an exact number, then text. A date keeps a Julian day and
 * whole seconds, and dateTime, isoText and toVariant rebuild the database's text form from those
 * two fields. compareForOrder ranks kinds first, then compares within one kind, collating texts
 * with one collator per thread.
 */
#include "platform/report/Value.h"

#include <QCollator>
#include <QLocale>
#include <initializer_list>

namespace report {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Callers check first that every character in the run is a digit; "0931" accumulates 0, 9, 93,
// 931.
int digitsAt(QStringView text, qsizetype from, qsizetype length)
{
    int n = 0;
    for (qsizetype i = from; i < from + length; ++i)
        n = n * 10 + (text[i].unicode() - '0');
    return n;
}

// ASCII reads the same in Latin-1 and UTF-8, so the UTF-8 decoder runs only when some byte is 0x80
// or above.
QString decodeUtf8(const char* text, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return QString::fromUtf8(text, length);
    }
    return QString::fromLatin1(text, length);
}

// Date ranks before Text here, though the enum declares Text first.
int rank(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Null: return 0;
    case Value::Kind::Bool: return 1;
    case Value::Kind::Number: return 2;
    case Value::Kind::Date: return 3;
    case Value::Kind::Text: return 4;
    }
    return 0;
}

} // namespace

Value Value::of(bool truth)
{
    Value v;
    v.kind = Kind::Bool;
    v.truth = truth;
    return v;
}

Value Value::of(const Decimal& number, bool fractional)
{
    Value v;
    v.kind = Kind::Number;
    v.number = number;
    // 2.50 is fractional whatever the flag; 3 is fractional only when the caller asks.
    v.fractional = fractional || !number.isInteger();
    return v;
}

Value Value::of(long long number)
{
    return of(Decimal::fromInteger(number), false);
}

Value Value::of(const QString& text)
{
    Value v;
    v.kind = Kind::Text;
    v.text = text;
    return v;
}

Value Value::of(const QDate& date, const QTime& time)
{
    // An invalid date gives Null rather than a Date with a meaningless day.
    if (!date.isValid())
        return {};
    Value v;
    v.kind = Kind::Date;
    v.day = date.toJulianDay();
    // Milliseconds are dropped, and an invalid time counts as midnight.
    v.seconds = time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
    return v;
}

Value Value::fromVariant(const QVariant& variant)
{
    if (!variant.isValid() || variant.isNull())
        return {};
    // Decimal is not a built-in meta type, so it is matched before the switch on type ids, and it
    // always counts as fractional.
    if (variant.metaType() == QMetaType::fromType<Decimal>())
        return of(variant.value<Decimal>(), true);
    switch (variant.typeId()) {
    case QMetaType::Bool: return of(variant.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: return of(variant.toLongLong());
    // An unsigned 64-bit value may not fit long long, so it goes through its decimal text.
    case QMetaType::ULongLong: return of(Decimal::fromText(QString::number(variant.toULongLong())).value(), false);
    case QMetaType::Double: return of(Decimal::ofDouble(variant.toDouble()), true);
    case QMetaType::QDateTime: return of(variant.toDateTime());
    case QMetaType::QDate: return of(variant.toDate());
    default: return of(variant.toString());
    }
}

Value Value::fromCell(const dbengine::RawCell& cell, dbengine::ColumnType type)
{
    using K = dbengine::RawCell::Kind;
    using T = dbengine::ColumnType;
    switch (cell.kind) {
    case K::Null: return {};
    // An integer cell of a Decimal or Double column is still written with cents.
    case K::Integer: return of(Decimal::fromInteger(cell.integer), type == T::Decimal || type == T::Double);
    case K::Real: return of(Decimal::ofDouble(cell.real), true);
    case K::Text: break;
    }
    // If the text does not parse as a date, it falls through to the number and then the text
    // readings.
    if (type == T::DateTime || (type == T::Text && isStoredDate(cell.text, cell.length))) {
        if (auto date = fromIsoText(QString::fromLatin1(cell.text, cell.length)))
            return *date;
    }
    if (type == T::Decimal || type == T::Double || type == T::Integer) {
        // of() still marks a value with decimals as fractional in an Integer column.
        if (const auto d = Decimal::fromText(std::string_view(cell.text, std::size_t(cell.length))))
            return of(*d, type != T::Integer);
    }
    return of(decodeUtf8(cell.text, cell.length));
}

std::optional<Value> Value::fromIsoText(QStringView t)
{
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(t[i]))
            return std::nullopt;
    }
    QTime time(0, 0);
    if (t.size() > 10) {
        // Text past position 18 (fractions of a second) is ignored.
        if (t.size() < 19 || (t[10] != u' ' && t[10] != u'T') || t[13] != u':' || t[16] != u':')
            return std::nullopt;
        for (int i : {11, 12, 14, 15, 17, 18}) {
            if (!isDigit(t[i]))
                return std::nullopt;
        }
        time = QTime(digitsAt(t, 11, 2), digitsAt(t, 14, 2), digitsAt(t, 17, 2));
    }
    const QDate date(digitsAt(t, 0, 4), digitsAt(t, 5, 2), digitsAt(t, 8, 2));
    // QDate and QTime reject values such as month 13 or hour 25, giving nullopt.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return of(date, time);
}

QDateTime Value::dateTime() const
{
    // The seconds are added to midnight to rebuild the time of day.
    return QDateTime(date(), QTime(0, 0).addSecs(seconds));
}

QString Value::isoText() const
{
    return dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant Value::toVariant() const
{
    switch (kind) {
    case Kind::Null: return {};
    // A truth value goes to the database as the integer 0 or 1.
    case Kind::Bool: return qlonglong(truth ? 1 : 0);
    case Kind::Number:
        if (const auto whole = number.toInteger())
            return qlonglong(*whole);
        return number.toDouble();
    case Kind::Text: return text;
    case Kind::Date: return isoText();
    }
    return {};
}

// Works on raw bytes, and unlike fromIsoText it accepts neither a "T" nor a date alone. A dot must
// be followed by one or more digits, so a 20-character text ending in "." is rejected.
bool isStoredDate(const char* t, qsizetype n)
{
    auto digits = [&](std::initializer_list<int> at) {
        for (int i : at) {
            if (t[i] < '0' || t[i] > '9')
                return false;
        }
        return true;
    };
    if (n < 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':'
        || !digits({0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}))
        return false;
    if (n == 19)
        return true;
    if (t[19] != '.' || n == 20)
        return false;
    for (qsizetype i = 20; i < n; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
    }
    return true;
}

QVariant Value::queryParameter(const QVariant& variant)
{
    if (variant.metaType() == QMetaType::fromType<Decimal>())
        return of(variant.value<Decimal>(), true).toVariant();
    return variant;
}

QString kindName(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Null: return QStringLiteral("nulo");
    case Value::Kind::Bool: return QStringLiteral("verdadeiro ou falso");
    case Value::Kind::Number: return QStringLiteral("número");
    case Value::Kind::Text: return QStringLiteral("texto");
    case Value::Kind::Date: return QStringLiteral("data");
    }
    return {};
}

int collate(const QString& a, const QString& b)
{
    // One collator per thread: a collator is not to be shared while it compares.
    thread_local const QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int c = collator.compare(a, b);
    // Reduces the collator's result to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareForOrder(const Value& a, const Value& b)
{
    if (a.kind != b.kind)
        return rank(a.kind) < rank(b.kind) ? -1 : 1;
    switch (a.kind) {
    case Value::Kind::Null: return 0;
    // false sorts before true.
    case Value::Kind::Bool: return a.truth == b.truth ? 0 : (a.truth ? 1 : -1);
    case Value::Kind::Number: return a.number.compare(b.number);
    case Value::Kind::Date:
        if (a.day != b.day)
            return a.day < b.day ? -1 : 1;
        return a.seconds == b.seconds ? 0 : (a.seconds < b.seconds ? -1 : 1);
    case Value::Kind::Text:
        // Identical texts skip the collator.
        return a.text == b.text ? 0 : collate(a.text, b.text);
    }
    return 0;
}

} // namespace report
