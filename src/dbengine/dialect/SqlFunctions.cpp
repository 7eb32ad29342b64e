// The SQL functions that stand in for the servers' own: those the translator calls
// (tsql_*, ora_concat) and those the client writes under their server names.

#include "dbengine/dialect/Comparison.h"
#include "dbengine/dialect/DateText.h"
#include "dbengine/dialect/Dialect.h"
#include "dbengine/dialect/ServerErrors.h"
#include "dbengine/MoneyShare.h"
#include "dbengine/SummaryShare.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace dbengine {

using namespace dialect;

namespace {

QString textOf(sqlite3_value* v)
{
    // sqlite3_value_text is called before sqlite3_value_bytes, so the byte count is that of the
    // UTF-8 text just produced; a NULL value gives a null QString.
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return data ? QString::fromUtf8(data, sqlite3_value_bytes(v)) : QString();
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

bool isNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` is destroyed
    // when this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, const EngineError& e)
{
    // An error travels through SQLite's message as "#number#text", which functionError parses back
    // into an EngineError: number 245 with text T becomes "#245#T".
    const QByteArray message = QStringLiteral("#%1#%2").arg(e.nativeNumber()).arg(e.text()).toUtf8();
    sqlite3_result_error(ctx, message.constData(), int(message.size()));
}

// A stored date: ISO text, or a Brazilian date text that a caller passed as it stands.
std::optional<Stamp> dateOf(sqlite3_value* v)
{
    // Only text values can be dates here; an integer, a real or a blob gives nullopt, which the
    // callers report as bad date text.
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    const QString text = textOf(v);
    // The ISO form is tried first, then the day-first form.
    if (auto s = parseIso(text))
        return s;
    return parseDayFirst(text);
}

// A SQL Server datetime from a number of days since 1 January 1900.
Stamp fromDayNumber(double days)
{
    // The whole part counts days from 1900-01-01 and the fraction is the time of day: 1.5 gives
    // 1900-01-02 12:00:00, and -0.25 floors to -1, giving 1899-12-31 18:00:00.
    const double whole = std::floor(days);
    const QDate date = QDate(1900, 1, 1).addDays(qint64(whole));
    const qint64 ms = qint64(std::llround((days - whole) * 86400000.0));
    // A fraction just below one day can round to 86400000 ms; the clamp keeps such a time at
    // 23:59:59.999 instead of letting addMSecs wrap it round to midnight.
    const QTime time = QTime(0, 0).addMSecs(int(qMin<qint64>(ms, 86399999)));
    return Stamp{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

Stamp stampOf(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return Stamp{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

QDateTime dateTimeOf(const Stamp& s)
{
    return QDateTime(QDate(s.year, s.month, s.day), QTime(s.hour, s.minute, s.second, s.millis));
}

// A number as text the way both servers write it without a format: integers whole, other
// numbers with up to 15 significant digits and no trailing zeros.
QString numberText(double value)
{
    // Whole values below 1e15 print with no decimal part (3.0 gives "3"); any other value gets 15
    // significant digits, so 0.1 + 0.2 prints "0.3".
    if (std::fabs(value) < 1e15 && value == std::floor(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString valueText(sqlite3_value* v)
{
    // Only reals go through numberText; integers and texts use SQLite's own text of the value.
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return numberText(sqlite3_value_double(v));
    return textOf(v);
}

// A text read as a number, blanks around allowed.
std::optional<double> numberOf(const QString& text)
{
    // Accepts texts like "12", " -3.5 ", ".5", "5." and "1e3"; rejects an empty text, "abc", "1,5"
    // and hexadecimal.
    static const QRegularExpression pattern(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toDouble();
}

void resultNumber(sqlite3_context* ctx, double value)
{
    // Whole values under 9e18 are returned as integers, so 2.0 comes back as 2; the bound keeps
    // the cast within the range of a 64-bit integer.
    if (value == std::floor(value) && std::fabs(value) < 9.0e18)
        sqlite3_result_int64(ctx, sqlite3_int64(value));
    else
        sqlite3_result_double(ctx, value);
}

// Texts longer than the database allows are refused rather than built.
bool tooLong(sqlite3_context* ctx, qint64 length)
{
    // The length is compared with a quarter of SQLITE_LIMIT_LENGTH, which -1 reads without
    // changing it. Past that bound, SQLite's too-big error is already set when this returns true,
    // and the caller must return at once.
    if (length <= sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1) / 4)
        return false;
    sqlite3_result_error_toobig(ctx);
    return true;
}

// Days beyond which no date of years 1 to 9999 lies: larger numbers cannot be dates.
constexpr double kMaxDays = 3.7e6;

// ---- SQL Server ----------------------------------------------------------------------

template <int Part>
void datePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Part 0 is the year, 1 the month and anything else the day; a NULL date gives NULL.
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const auto s = dateOf(argv[0]);
    // Unlike tsql_todate, these do not read a number as a day count, because dateOf only reads
    // text.
    if (!s)
        return resultError(ctx, badDateText(Dialect::SqlServer, textOf(argv[0])));
    sqlite3_result_int(ctx, Part == 0 ? s->year : Part == 1 ? s->month : s->day);
}

void now(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Local time with its milliseconds; nowText is the form cut to the second.
    resultText(ctx, isoText(stampOf(QDateTime::currentDateTime())));
}

// now_text(): the local time as a row's change timestamp, to the second.
void nowText(sqlite3_context* ctx, int, sqlite3_value**)
{
    Stamp s = stampOf(QDateTime::currentDateTime());
    s.millis = 0;
    resultText(ctx, isoText(s));
}

// next_change_time(previous): the change timestamp of a row changed again, always later
// than the one it had, so that a writer who read the previous one sees the change even
// within the same second.
void nextChangeTime(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDateTime now = QDateTime::currentDateTime();
    const auto previous = dateOf(argv[0]);
    // `next` is now with the milliseconds dropped.
    QDateTime next(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    if (previous) {
        const QDateTime before = dateTimeOf(*previous);
        // If the previous time is not earlier (same second, or a clock set back), the result is
        // one second after it: previous 10:00:05 with now 10:00:05.4 gives 10:00:06. A missing or
        // unreadable previous time gives just now.
        if (next <= before)
            next = before.addSecs(1);
    }
    resultText(ctx, isoText(stampOf(next)));
}

// tsql_todate(value, style, dayOnly)
void tsqlToDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    std::optional<Stamp> s;
    // A number is a day count from 1900 read by fromDayNumber; one of 3.7 million days or more
    // either way leaves `s` empty, which ends in the bad-date error.
    if (isNumber(argv[0])) {
        const double days = sqlite3_value_double(argv[0]);
        if (std::fabs(days) < kMaxDays)
            s = fromDayNumber(days);
    }
    else
        s = parseSqlServerStyle(textOf(argv[0]), sqlite3_value_int(argv[1]));
    if (!s || !isValid(*s))
        return resultError(ctx, badDateText(Dialect::SqlServer, textOf(argv[0])));
    // A nonzero dayOnly keeps just the date part by clearing the hour, minute and second.
    if (sqlite3_value_int(argv[2]))
        s->hour = s->minute = s->second = 0;
    resultText(ctx, isoText(*s));
}

// tsql_tochar(value, size, style, padded): CONVERT to CHAR(size)/VARCHAR(size). A stored
// date converts by its style; a text without a style stays as it is (the database cannot
// tell a date column from a text column by the value alone).
void tsqlToChar(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    QString text = valueText(argv[0]);
    // A style only applies to a text that parses as ISO; a style that formatSqlServerStyle refuses
    // leaves the ISO text as it is.
    if (!isNull(argv[2]) && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        if (const auto s = parseIso(text))
            if (const auto formatted = formatSqlServerStyle(*s, sqlite3_value_int(argv[2])))
                text = *formatted;
    }
    // A positive size cuts the text, and with `padded` set it is then filled with blanks to
    // exactly that size: size 5 with "ab" gives "ab   ". A size of zero or less keeps the text
    // whole.
    const qint64 size = sqlite3_value_int64(argv[1]);
    // The length check runs only when padding, since cutting alone never makes the text longer.
    if (size > 0 && sqlite3_value_int(argv[3]) && tooLong(ctx, size))
        return;
    if (size > 0) {
        text.truncate(size);
        if (sqlite3_value_int(argv[3]))
            text = text.leftJustified(size, QLatin1Char(' '));
    }
    resultText(ctx, text);
}

// eng_row_count(table): the rows of a table of the database, for the catalogue view
// SYSINDEXES. The name is read as an identifier, never as SQL text.
void engRowCount(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    QString name = valueText(argv[0]);
    // Double quotes are doubled and the whole name is put in double quotes, so a"b becomes "a""b"
    // and stays one identifier in the COUNT statement.
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QByteArray sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(name).toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3* db = sqlite3_context_db_handle(ctx);
    // A failed prepare, for example a table that does not exist, becomes SQLite's own message as
    // this function's error.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    if (sqlite3_step(statement) == SQLITE_ROW)
        sqlite3_result_int64(ctx, sqlite3_column_int64(statement, 0));
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    // Reached on both outcomes of the step, so the prepared statement is always finalized once
    // prepare has succeeded.
    sqlite3_finalize(statement);
}

// LEN: characters without the trailing blanks.
void tsqlLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    QString text = valueText(argv[0]);
    qsizetype n = text.size();
    // Only spaces are dropped, not tabs, and leading blanks count: "  ab  " gives 4.
    while (n > 0 && text[n - 1] == u' ')
        --n;
    sqlite3_result_int64(ctx, n);
}

template <bool FromLeft>
void tsqlSide(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const QString text = valueText(argv[0]);
    // A negative count counts as 0 and gives an empty text.
    const qint64 n = qMax<qint64>(0, sqlite3_value_int64(argv[1]));
    resultText(ctx, FromLeft ? text.left(n) : text.right(n));
}

enum class Unit { Year, Quarter, Month, Day, Week, Hour, Minute, Second, DayOfYear, WeekDay, Unknown };

Unit unitOf(const QString& name)
{
    // Matching ignores case. Note the short forms: "Y" is day of year, "D" is day and "N" is
    // minute.
    const QString n = name.toUpper();
    if (n == QLatin1String("YEAR") || n == QLatin1String("YY") || n == QLatin1String("YYYY"))
        return Unit::Year;
    if (n == QLatin1String("QUARTER") || n == QLatin1String("QQ") || n == QLatin1String("Q"))
        return Unit::Quarter;
    if (n == QLatin1String("MONTH") || n == QLatin1String("MM") || n == QLatin1String("M"))
        return Unit::Month;
    if (n == QLatin1String("DAY") || n == QLatin1String("DD") || n == QLatin1String("D"))
        return Unit::Day;
    if (n == QLatin1String("WEEK") || n == QLatin1String("WK") || n == QLatin1String("WW"))
        return Unit::Week;
    if (n == QLatin1String("HOUR") || n == QLatin1String("HH"))
        return Unit::Hour;
    if (n == QLatin1String("MINUTE") || n == QLatin1String("MI") || n == QLatin1String("N"))
        return Unit::Minute;
    if (n == QLatin1String("SECOND") || n == QLatin1String("SS") || n == QLatin1String("S"))
        return Unit::Second;
    if (n == QLatin1String("DAYOFYEAR") || n == QLatin1String("DY") || n == QLatin1String("Y"))
        return Unit::DayOfYear;
    if (n == QLatin1String("WEEKDAY") || n == QLatin1String("DW"))
        return Unit::WeekDay;
    return Unit::Unknown;
}

EngineError badDatePart(const QString& name)
{
    return EngineError(155, QStringLiteral("'%1' is not a recognized dateadd option.").arg(name));
}

// DATEADD(part, n, date)
void tsqlDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const auto s = dateOf(argv[2]);
    if (!s)
        return resultError(ctx, badDateText(Dialect::SqlServer, textOf(argv[2])));
    // Anything beyond ten thousand years overflows anyway; the bound keeps the sums exact.
    const qint64 n = qBound(qint64(-100000000), qint64(sqlite3_value_int64(argv[1])), qint64(100000000));
    QDateTime dt = dateTimeOf(*s);
    switch (unitOf(textOf(argv[0]))) {
    case Unit::Year: dt = dt.addYears(int(n)); break;
    case Unit::Quarter: dt = dt.addMonths(int(n * 3)); break;
    case Unit::Month: dt = dt.addMonths(int(n)); break;
    case Unit::Day:
    case Unit::DayOfYear:
    // Day of year and weekday add whole days, as Day does.
    case Unit::WeekDay: dt = dt.addDays(n); break;
    case Unit::Week: dt = dt.addDays(n * 7); break;
    case Unit::Hour: dt = dt.addSecs(n * 3600); break;
    case Unit::Minute: dt = dt.addSecs(n * 60); break;
    case Unit::Second: dt = dt.addSecs(n); break;
    case Unit::Unknown: return resultError(ctx, badDatePart(textOf(argv[0])));
    }
    // Both an invalid QDateTime and a result outside the range that isValid accepts give the
    // overflow error.
    if (!dt.isValid() || !isValid(stampOf(dt)))
        return resultError(ctx, EngineError(517, QStringLiteral("Adding a value to a 'datetime' column caused an overflow.")));
    resultText(ctx, isoText(stampOf(dt)));
}

// DATEDIFF(part, start, end): boundaries crossed, as SQL Server counts them.
void tsqlDateDiff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const auto a = dateOf(argv[1]);
    const auto b = dateOf(argv[2]);
    if (!a || !b)
        return resultError(ctx, badDateText(Dialect::SqlServer, textOf(a ? argv[2] : argv[1])));
    const QDate da(a->year, a->month, a->day);
    const QDate db(b->year, b->month, b->day);
    // `days` counts calendar days and ignores the times; `seconds` uses the full times.
    const qint64 days = da.daysTo(db);
    const qint64 seconds = dateTimeOf(*a).secsTo(dateTimeOf(*b));
    qint64 result = 0;
    switch (unitOf(textOf(argv[0]))) {
    // Year, quarter and month count boundaries from the date parts alone: 2023-12-31 to 2024-01-01
    // gives 1 year, 1 quarter and 1 month.
    case Unit::Year: result = b->year - a->year; break;
    case Unit::Quarter: result = (b->year - a->year) * 4 + (b->month - 1) / 3 - (a->month - 1) / 3; break;
    case Unit::Month: result = (b->year - a->year) * 12 + b->month - a->month; break;
    case Unit::Day:
    case Unit::DayOfYear:
    case Unit::WeekDay: result = days; break;
    // Weeks start on Sunday: dayOfWeek() % 7 makes Sunday 0 and Saturday 6. Saturday 2024-01-06 to
    // Sunday 2024-01-07 gives (1 + 6 - 0) / 7 = 1.
    case Unit::Week: result = (days + da.dayOfWeek() % 7 - db.dayOfWeek() % 7) / 7; break;
    // Hours ignore minutes and minutes ignore seconds, so 10:59 to 11:00 counts 1 hour.
    case Unit::Hour: result = days * 24 + b->hour - a->hour; break;
    case Unit::Minute: result = (days * 24 + b->hour - a->hour) * 60 + b->minute - a->minute; break;
    case Unit::Second: result = seconds; break;
    case Unit::Unknown: return resultError(ctx, badDatePart(textOf(argv[0])));
    }
    sqlite3_result_int64(ctx, result);
}

// DATEPART(part, date)
void tsqlDatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const auto s = dateOf(argv[1]);
    if (!s)
        return resultError(ctx, badDateText(Dialect::SqlServer, textOf(argv[1])));
    const QDate d(s->year, s->month, s->day);
    int result = 0;
    switch (unitOf(textOf(argv[0]))) {
    case Unit::Year: result = s->year; break;
    case Unit::Quarter: result = (s->month - 1) / 3 + 1; break;
    case Unit::Month: result = s->month; break;
    case Unit::Day: result = s->day; break;
    // Week 1 runs up to the year's first Saturday. In 2024, 1 January is a Monday (1 % 7 = 1), so
    // 6 January gives (6 + 1 - 1) / 7 + 1 = 1 and 7 January gives 2.
    case Unit::Week: result = (d.dayOfYear() + QDate(s->year, 1, 1).dayOfWeek() % 7 - 1) / 7 + 1; break;
    case Unit::Hour: result = s->hour; break;
    case Unit::Minute: result = s->minute; break;
    case Unit::Second: result = s->second; break;
    case Unit::DayOfYear: result = d.dayOfYear(); break;
    case Unit::WeekDay: result = d.dayOfWeek() % 7 + 1; break; // Sunday is 1
    case Unit::Unknown: return resultError(ctx, badDatePart(textOf(argv[0])));
    }
    sqlite3_result_int(ctx, result);
}

// CHARINDEX(sought, text[, start]): 1-based position, 0 when absent.
void tsqlCharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2])))
        return sqlite3_result_null(ctx);
    // `from` is 0-based, and any start below 1 counts as 1.
    const qsizetype from = argc > 2 ? qMax<qint64>(1, sqlite3_value_int64(argv[2])) - 1 : 0;
    const QString text = valueText(argv[1]);
    // A start past the end gives 0; otherwise the -1 that indexOf returns for no match, plus 1,
    // gives 0 as well. Matching ignores case: CHARINDEX('B', 'abc') is 2.
    sqlite3_result_int64(ctx, from > text.size() ? 0 : text.indexOf(valueText(argv[0]), from, Qt::CaseInsensitive) + 1);
}

// REPLICATE(text, n) and SPACE(n)
void tsqlReplicate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The count is always the last argument: REPLICATE passes text and count, while SPACE passes
    // only a count and repeats one blank.
    sqlite3_value* count = argv[argc - 1];
    if (isNull(count) || (argc == 2 && isNull(argv[0])))
        return sqlite3_result_null(ctx);
    const QString unit = argc == 2 ? valueText(argv[0]) : QStringLiteral(" ");
    const qint64 n = sqlite3_value_int64(count);
    if (n < 0)
        return sqlite3_result_null(ctx);
    // The size is checked before anything is built; an empty unit still counts one character per
    // repeat, so a huge count is refused rather than looped over.
    if (tooLong(ctx, n * qMax<qint64>(1, unit.size())))
        return;
    resultText(ctx, unit.repeated(n));
}

// ---- operator chains -----------------------------------------------------------------

// A value on its way along a chain of '+', '-' and '||'.
struct Value {
    enum class Kind { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QString text;

    // A blob falls to the default case and is read as text.
    static Value of(sqlite3_value* v)
    {
        Value out;
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER: out.kind = Kind::Integer; out.integer = sqlite3_value_int64(v); break;
        case SQLITE_FLOAT: out.kind = Kind::Real; out.real = sqlite3_value_double(v); break;
        default: out.kind = Kind::Text; out.text = textOf(v); break;
        }
        return out;
    }
    static Value ofText(QString t) { Value v; v.kind = Kind::Text; v.text = std::move(t); return v; }
    static Value ofReal(double d) { Value v; v.kind = Kind::Real; v.real = d; return v; }
    static Value ofInteger(qint64 i) { Value v; v.kind = Kind::Integer; v.integer = i; return v; }

    bool isNull() const { return kind == Kind::Null; }
    bool isNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
    double number() const { return kind == Kind::Integer ? double(integer) : real; }
};

void resultValue(sqlite3_context* ctx, const Value& v)
{
    switch (v.kind) {
    case Value::Kind::Null: return sqlite3_result_null(ctx);
    case Value::Kind::Integer: return sqlite3_result_int64(ctx, v.integer);
    case Value::Kind::Real: return sqlite3_result_double(ctx, v.real);
    case Value::Kind::Text: return resultText(ctx, v.text);
    }
}

Value sumOf(const Value& a, const Value& b, bool subtract)
{
    if (a.kind == Value::Kind::Integer && b.kind == Value::Kind::Integer) {
        qint64 r = 0;
        // On integer overflow the sum is done in doubles instead: INT64_MAX + 1 gives a real of
        // about 9.22e18.
        const bool overflow = subtract ? __builtin_sub_overflow(a.integer, b.integer, &r)
                                       : __builtin_add_overflow(a.integer, b.integer, &r);
        if (!overflow)
            return Value::ofInteger(r);
    }
    return Value::ofReal(subtract ? a.number() - b.number() : a.number() + b.number());
}

// A stored date moved by a number of days (fractions are hours, minutes, seconds).
std::optional<Value> movedDate(const Stamp& date, double days)
{
    if (std::fabs(days) >= kMaxDays)
        return std::nullopt;
    // The fraction moves the time: 0.5 days adds 12 hours, rounded to the millisecond.
    const QDateTime moved = dateTimeOf(date).addMSecs(qint64(std::llround(days * 86400000.0)));
    if (!moved.isValid() || !isValid(stampOf(moved)))
        return std::nullopt;
    return Value::ofText(isoText(stampOf(moved)));
}

// Arithmetic that both servers share: a date moves by days, a text that reads as a number
// counts as that number, anything else is the server's conversion error.
std::optional<Value> arithmetic(sqlite3_context* ctx, Dialect dialect, const Value& a, const Value& b, bool subtract)
{
    if (a.isNull() || b.isNull())
        return Value();
    // A date text plus or minus a number moves the date; a move beyond the valid range is a
    // bad-date error, not a number error.
    if (a.kind == Value::Kind::Text && b.isNumber()) {
        if (const auto date = parseIso(a.text)) {
            if (auto moved = movedDate(*date, subtract ? -b.number() : b.number()))
                return moved;
            resultError(ctx, badDateText(dialect, a.text));
            return std::nullopt;
        }
    }
    // Number + date is swapped to date + number. Number - date is not swapped, so it reaches the
    // number conversion below and fails there as an invalid number.
    if (!subtract && a.isNumber() && b.kind == Value::Kind::Text)
        if (const auto date = parseIso(b.text))
            return arithmetic(ctx, dialect, b, a, false);
    // Oracle's date minus date is a real count of days: one day and six hours apart gives 1.25.
    if (dialect == Dialect::Oracle && subtract && a.kind == Value::Kind::Text && b.kind == Value::Kind::Text) {
        const auto from = parseIso(b.text);
        const auto to = parseIso(a.text);
        if (from && to) // Oracle: the days between two dates
            return Value::ofReal(double(dateTimeOf(*from).msecsTo(dateTimeOf(*to))) / 86400000.0);
    }
    Value x = a;
    Value y = b;
    // Each remaining text must read as a number: '12' becomes integer 12, '1.5' real 1.5, and 'x'
    // sets the dialect's invalid-number error and returns nullopt.
    for (Value* v : {&x, &y}) {
        if (v->kind != Value::Kind::Text)
            continue;
        const auto n = numberOf(v->text);
        if (!n) {
            resultError(ctx, invalidNumber(dialect, v->text));
            return std::nullopt;
        }
        *v = *n == std::floor(*n) && std::fabs(*n) < 9.0e18 ? Value::ofInteger(qint64(*n)) : Value::ofReal(*n);
    }
    return sumOf(x, y, subtract);
}

// Oracle writes a number between -1 and 1 without its leading zero.
QString oracleText(const Value& v)
{
    switch (v.kind) {
    case Value::Kind::Null: return QString();
    case Value::Kind::Integer: return QString::number(v.integer);
    case Value::Kind::Real: {
        // Only reals drop the leading zero: 0.5 gives ".5" and -0.25 gives "-.25". An Integer kind
        // prints as it is.
        QString text = numberText(v.real);
        if (text.startsWith(QLatin1String("0.")))
            text.remove(0, 1);
        else if (text.startsWith(QLatin1String("-0.")))
            text.remove(1, 1);
        return text;
    }
    case Value::Kind::Text: return v.text;
    }
    return QString();
}

// tsql_chain(ops, v1, v2, ...): '+' and '-' from left to right as SQL Server does them:
// texts join, numbers add, a date moves by days; a null makes the result null.
void tsqlChain(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const QString ops = textOf(argv[0]);
    // `ops` holds one character per operator, so three operands need two: "+-" with argc 5.
    if (argc < 2 || ops.size() != argc - 2)
        return sqlite3_result_error(ctx, "tsql_chain: operators and operands do not match", -1);
    Value acc = Value::of(argv[1]);
    for (int k = 2; k < argc; ++k) {
        const Value rhs = Value::of(argv[k]);
        // Any operator character other than '-' adds.
        const bool subtract = ops[k - 2] == u'-';
        // Two texts joined by '+' concatenate. A text with a number goes to arithmetic: '2' + 1 is
        // 3, while 'a' + 1 is the invalid-number error. Once the result is NULL, it stays NULL.
        if (!subtract && acc.kind == Value::Kind::Text && rhs.kind == Value::Kind::Text) {
            acc.text += rhs.text;
            continue;
        }
        auto next = arithmetic(ctx, Dialect::SqlServer, acc, rhs, subtract);
        // nullopt means arithmetic has already set the error on ctx, so the function only returns.
        if (!next)
            return;
        acc = std::move(*next);
    }
    resultValue(ctx, acc);
}

// ora_chain(ops, v1, v2, ...): '||' (a null adds nothing, an empty result is null), '+'
// and '-' from left to right, all of one precedence as in Oracle.
void oraChain(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const QString ops = textOf(argv[0]);
    if (argc < 2 || ops.size() != argc - 2)
        return sqlite3_result_error(ctx, "ora_chain: operators and operands do not match", -1);
    Value acc = Value::of(argv[1]);
    for (int k = 2; k < argc; ++k) {
        const Value rhs = Value::of(argv[k]);
        // '|' joins the two texts as oracleText writes them: 'a' || NULL is 'a', and NULL || NULL
        // is NULL.
        if (ops[k - 2] == u'|') {
            const QString joined = oracleText(acc) + oracleText(rhs);
            acc = joined.isEmpty() ? Value() : Value::ofText(joined);
            continue;
        }
        auto next = arithmetic(ctx, Dialect::Oracle, acc, rhs, ops[k - 2] == u'-');
        if (!next)
            return;
        acc = std::move(*next);
    }
    resultValue(ctx, acc);
}

// '||' as Oracle has it: a null adds nothing, and a result without characters is null.
void oraConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QString out;
    // Each value is written as oracleText writes it, so 0.5 joins as ".5".
    for (int i = 0; i < argc; ++i)
        out += oracleText(Value::of(argv[i]));
    if (out.isEmpty())
        return sqlite3_result_null(ctx);
    resultText(ctx, out);
}

// ---- Oracle --------------------------------------------------------------------------

// TRUNC(date[, 'MM'|'YYYY'|'DD']) cuts a stored date; TRUNC(number[, places]) cuts a number.
void oraTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1])))
        return sqlite3_result_null(ctx);
    // A text that reads as a stored date is cut by unit; any other value is cut as a number.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        if (auto s = parseIso(textOf(argv[0]))) {
            // The default unit DD only clears the time; DDD and J do the same, and any other unit
            // is a date-format error.
            const QString unit = argc > 1 ? textOf(argv[1]).toUpper() : QStringLiteral("DD");
            s->hour = s->minute = s->second = s->millis = 0;
            if (unit == QLatin1String("MM") || unit == QLatin1String("MONTH") || unit == QLatin1String("MON"))
                s->day = 1;
            else if (unit == QLatin1String("YYYY") || unit == QLatin1String("YY") || unit == QLatin1String("YEAR"))
                s->day = s->month = 1;
            else if (unit != QLatin1String("DD") && unit != QLatin1String("DDD") && unit != QLatin1String("J"))
                return resultError(ctx, oracleDateError(MaskError::BadMask));
            return resultText(ctx, isoText(*s));
        }
    }
    // A numeric text like '3.7' is read; a text that is not a number is an invalid-number error.
    const auto n = isNumber(argv[0]) ? std::optional<double>(sqlite3_value_double(argv[0])) : numberOf(textOf(argv[0]));
    if (!n)
        return resultError(ctx, invalidNumber(Dialect::Oracle, textOf(argv[0])));
    // Places are bounded to ±15: TRUNC(3.789, 2) is trunc(378.9) / 100 = 3.78, and TRUNC(1234, -2)
    // is 1200.
    const int places = argc > 1 ? qBound(-15, sqlite3_value_int(argv[1]), 15) : 0;
    const double scale = std::pow(10.0, places);
    resultNumber(ctx, std::trunc(*n * scale) / scale);
}

// LPAD/RPAD(text, width[, fill]): padded or cut to the width.
template <bool Left>
void oraPad(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2])))
        return sqlite3_result_null(ctx);
    const QString text = valueText(argv[0]);
    const QString fill = argc > 2 ? valueText(argv[2]) : QStringLiteral(" ");
    const qint64 width = sqlite3_value_int64(argv[1]);
    // A width of zero or less, or an empty fill, gives NULL.
    if (width <= 0 || fill.isEmpty())
        return sqlite3_result_null(ctx);
    if (tooLong(ctx, width))
        return;
    // A text at least as long as the width keeps its first `width` characters for both LPAD and
    // RPAD: LPAD('abcdef', 3) is 'abc'.
    if (text.size() >= width)
        return resultText(ctx, text.left(width));
    QString padding;
    // The fill repeats and is then cut to the gap: LPAD('7', 4, 'ab') is 'aba7'.
    while (padding.size() < width - text.size())
        padding += fill;
    padding.truncate(width - text.size());
    resultText(ctx, Left ? padding + text : text + padding);
}

const QString kOracleDefaultMask = QStringLiteral("DD/MM/YYYY HH24:MI:SS");

void oraToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1])))
        return sqlite3_result_null(ctx);
    const QString text = valueText(argv[0]);
    // A value that already is a stored date converts to itself.
    if (argc == 1) {
        if (const auto s = parseIso(text))
            return resultText(ctx, isoText(*s));
    }
    MaskError error = MaskError::None;
    // Without a mask the default DD/MM/YYYY HH24:MI:SS mask is used, and a failure reports the
    // MaskError that parseOracleMask set.
    const auto s = parseOracleMask(text, argc > 1 ? textOf(argv[1]) : kOracleDefaultMask, &error);
    if (!s)
        return resultError(ctx, oracleDateError(error));
    resultText(ctx, isoText(*s));
}

// A number by an Oracle number mask of 9, 0, the decimal point (. or D), group
// separators (, or G), a leading $ and FM. Too small a mask gives '#'s as on the server.
std::optional<QString> formatNumberMask(double value, QString mask)
{
    bool fill = false;
    // FM drops the blank sign slot and the padding to the mask's width.
    if (mask.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) {
        fill = true;
        mask.remove(0, 2);
    }
    bool dollar = false;
    if (mask.startsWith(QLatin1Char('$'))) {
        dollar = true;
        mask.remove(0, 1);
    }
    // D and G become '.' and ',', so after this the mask may only hold 9, 0, commas and one point.
    mask.replace(QLatin1Char('D'), QLatin1Char('.')).replace(QLatin1Char('d'), QLatin1Char('.'));
    mask.replace(QLatin1Char('G'), QLatin1Char(',')).replace(QLatin1Char('g'), QLatin1Char(','));
    static const QRegularExpression valid(QStringLiteral("^[90,]*(\\.[90]*)?$"));
    if (mask.isEmpty() || !valid.match(mask).hasMatch())
        return std::nullopt;
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QString intMask = point < 0 ? mask : mask.left(point);
    const QString fracMask = point < 0 ? QString() : mask.mid(point + 1);
    // The value is rounded to as many places as the fraction mask has, and its sign is handled
    // apart.
    const QString digits = QString::number(std::fabs(value), 'f', int(fracMask.size()));
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    QString intDigits = dot < 0 ? digits : digits.left(dot);
    const QString fracDigits = dot < 0 ? QString() : digits.mid(dot + 1);
    const qsizetype places = intMask.count(QLatin1Char('9')) + intMask.count(QLatin1Char('0'));
    // A zero integer part prints nothing unless the mask has a 0: 0.5 with '9.99' gives "  .50",
    // and with '0.99' gives " 0.50".
    if (intDigits == QLatin1String("0") && !intMask.contains(QLatin1Char('0')))
        intDigits.clear();
    // Too many integer digits fill the field with '#': 1234 with '999' gives "####", which is the
    // mask length plus one, plus one more with $.
    if (intDigits.size() > places)
        return QString(mask.size() + 1 + (dollar ? 1 : 0), QLatin1Char('#'));
    // Fill the integer mask from the right.
    QString intPart;
    qsizetype d = intDigits.size() - 1;
    // The digits fill the mask from the right. A group separator appears only with a digit still
    // to its left or a 0 in the mask left of it: 1234 with '9,999' gives " 1,234", and 12 gives "
    // 12".
    for (qsizetype m = intMask.size() - 1; m >= 0; --m) {
        const QChar c = intMask[m];
        if (c == u',') {
            if (d >= 0 || intMask.left(m).contains(QLatin1Char('0')))
                intPart.prepend(QLatin1Char(','));
            continue;
        }
        if (d >= 0)
            intPart.prepend(intDigits[d--]);
        else if (c == u'0')
            intPart.prepend(QLatin1Char('0'));
    }
    QString out = intPart;
    if (point >= 0)
        out += QLatin1Char('.') + fracDigits;
    if (dollar)
        out.prepend(QLatin1Char('$'));
    // The sign slot holds '-' for a negative value and a blank otherwise; with FM, a null QChar
    // marks no sign and is removed on the next line.
    out.prepend(value < 0 ? QLatin1Char('-') : (fill ? QChar() : QLatin1Char(' ')));
    out.remove(QChar());
    // Without FM the result is right-justified to the mask length plus one, or plus two with $.
    if (!fill)
        out = out.rightJustified(mask.size() + 1 + (dollar ? 1 : 0), QLatin1Char(' '));
    return out;
}

void oraToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // TO_CHAR(x) writes x as Oracle does, and TO_CHAR(x, NULL) is NULL.
    if (argc == 1 || isNull(argv[1])) {
        if (argc > 1)
            return sqlite3_result_null(ctx);
        return resultText(ctx, oracleText(Value::of(argv[0])));
    }
    const QString mask = textOf(argv[1]);
    // A date text is formatted by a date mask; any other text must read as a number before it goes
    // through the number mask.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const QString text = textOf(argv[0]);
        if (const auto s = parseIso(text)) {
            const auto formatted = formatOracleMask(*s, mask);
            if (!formatted)
                return resultError(ctx, oracleDateError(MaskError::BadMask));
            return resultText(ctx, *formatted);
        }
        if (!numberOf(text))
            return resultError(ctx, invalidNumber(Dialect::Oracle, text));
    }
    const auto formatted = formatNumberMask(sqlite3_value_double(argv[0]), mask);
    if (!formatted)
        return resultError(ctx, EngineError(1481, QStringLiteral("ORA-01481: invalid number format model")));
    resultText(ctx, *formatted);
}

void oraToNumber(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // Integers and reals come back unchanged, with their own type.
    if (isNumber(argv[0]))
        return sqlite3_result_value(ctx, argv[0]);
    const QString text = textOf(argv[0]);
    if (text.trimmed().isEmpty())
        return sqlite3_result_null(ctx); // Oracle's empty text is null
    const auto n = numberOf(text);
    if (!n)
        return resultError(ctx, invalidNumber(Dialect::Oracle, text));
    resultNumber(ctx, *n);
}

void oraBitAnd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) & sqlite3_value_int64(argv[1]));
}

bool sameValue(sqlite3_value* a, sqlite3_value* b)
{
    if (isNull(a) || isNull(b))
        return isNull(a) && isNull(b);
    // Numbers compare as doubles, so 1 and 1.0 match; any other pair compares by text, so integer
    // 1 matches the text '1'.
    if (isNumber(a) && isNumber(b))
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    return textOf(a) == textOf(b);
}

// DECODE(value, search, result, ... [, default]); a null matches a null.
void oraDecode(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 3)
        return resultError(ctx, EngineError(938, QStringLiteral("ORA-00938: not enough arguments for function")));
    // Search and result pairs start at argv[1], and the first match wins.
    for (int i = 1; i + 1 < argc; i += 2)
        if (sameValue(argv[0], argv[i]))
            return sqlite3_result_value(ctx, argv[i + 1]);
    // An even argc means a trailing default: DECODE(x, 1, 'a', 'b') has argc 4 and gives 'b' when
    // x is not 1.
    if (argc % 2 == 0)
        return sqlite3_result_value(ctx, argv[argc - 1]);
    sqlite3_result_null(ctx);
}

void nvl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[1] : argv[0]);
}

// ---- Lists given to procedures -----------------------------------------------------

// A LIST argument as in_list reads it: the items of an IN(...) group or of a NOT IN (...)
// group (`excluded`).
struct ListItems {
    bool excluded = false;
    // numbers and texts have one entry for each non-null item, in the same order.
    std::vector<std::optional<double>> numbers; // by item; a text item has none
    std::vector<QByteArray> texts;              // UTF-8, by item
};

std::unique_ptr<ListItems> readList(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    QJsonArray array;
    auto list = std::make_unique<ListItems>();
    if (document.isArray()) {
        array = document.array();
    } else if (document.isObject() && document.object().value(QLatin1String(kExcludedListKey)).isArray()) {
        array = document.object().value(QLatin1String(kExcludedListKey)).toArray();
        list->excluded = true;
    } else {
        // Any other JSON gives nullptr, which inList reports as an error.
        return nullptr;
    }
    for (const QJsonValue& item : array) {
        if (item.isDouble()) {
            list->numbers.emplace_back(item.toDouble());
            // A number item also keeps its text, so a text value like '5' matches it by text.
            list->texts.push_back(numberText(item.toDouble()).toUtf8());
        } else if (item.isString()) {
            list->numbers.emplace_back();
            list->texts.push_back(item.toString().toUtf8());
        }
        // A NULL item matches nothing, as in SQL.
    }
    return list;
}

// in_list(value, list): 1 when the list is an IN group holding the value or a NOT IN group
// not holding it, 1 when there is no list (NULL: no filter), else 0; a NULL value is in no
// group. Texts compare as the database compares them (QV_CI: '  ' matches the stored two
// blanks); a number and a number compare as numbers. The list is read once per statement.
void inList(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A NULL list means there is no filter, so every row passes.
    if (isNull(argv[1])) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    // Slot 1 holds the list parsed on an earlier row; SQLite keeps such data only while that
    // argument stays the same.
    auto* list = static_cast<ListItems*>(sqlite3_get_auxdata(ctx, 1));
    // `read` owns a list parsed on this row until it is handed to SQLite as auxdata at the end of
    // the function.
    std::unique_ptr<ListItems> read;
    if (!list) {
        const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        read = readList(QByteArray(data, sqlite3_value_bytes(argv[1])));
        if (!read) {
            sqlite3_result_error(ctx, "in_list: the second argument is no list", -1);
            return;
        }
        list = read.get();
    }
    bool found = false;
    // A numeric value is first compared with the number items: 5.0 matches item 5.
    if (isNumber(argv[0])) {
        const double value = sqlite3_value_double(argv[0]);
        for (std::size_t i = 0; !found && i < list->numbers.size(); ++i)
            found = list->numbers[i] && *list->numbers[i] == value;
    }
    // Any value not yet found is then compared by text with every item, using compareText.
    if (!isNull(argv[0])) {
        const QByteArray text = valueText(argv[0]).toUtf8();
        for (std::size_t i = 0; !found && i < list->texts.size(); ++i)
            found = compareText(text.constData(), int(text.size()), list->texts[i].constData(), int(list->texts[i].size()), false) == 0;
    }
    sqlite3_result_int(ctx, !isNull(argv[0]) && found != list->excluded ? 1 : 0);
    // Kept for the next rows of the statement while the list stays the same.
    if (read)
        sqlite3_set_auxdata(ctx, 1, read.release(), [](void* p) { delete static_cast<ListItems*>(p); });
}

} // namespace

void registerSqlFunctions(sqlite3* db)
{
    using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);
    struct Entry {
        const char* name;
        int args;
        Fn fn;
        bool deterministic;
    };
    // Names listed with several argument counts register separate functions; -1 accepts any number
    // of arguments.
    static const Entry entries[] = {
        {"year", 1, datePart<0>, true},
        {"month", 1, datePart<1>, true},
        {"day", 1, datePart<2>, true},
        {"getdate", 0, now, false},
        {"sysdate", 0, now, false},
        {"now_text", 0, nowText, false},
        {"next_change_time", 1, nextChangeTime, false},
        {"tsql_todate", 3, tsqlToDate, true},
        {"tsql_tochar", 4, tsqlToChar, true},
        {"tsql_chain", -1, tsqlChain, true},
        {"tsql_left", 2, tsqlSide<true>, true},
        {"tsql_right", 2, tsqlSide<false>, true},
        {"len", 1, tsqlLen, true},
        {"eng_row_count", 1, engRowCount, false},
        {"dateadd", 3, tsqlDateAdd, true},
        {"datediff", 3, tsqlDateDiff, true},
        {"datepart", 2, tsqlDatePart, true},
        {"charindex", 2, tsqlCharIndex, true},
        {"charindex", 3, tsqlCharIndex, true},
        {"replicate", 2, tsqlReplicate, true},
        {"space", 1, tsqlReplicate, true},
        {"to_date", 1, oraToDate, true},
        {"to_date", 2, oraToDate, true},
        {"to_char", 1, oraToChar, true},
        {"to_char", 2, oraToChar, true},
        {"to_number", 1, oraToNumber, true},
        {"to_number", 2, oraToNumber, true},
        {"bitand", 2, oraBitAnd, true},
        {"trunc", 1, oraTrunc, true},
        {"trunc", 2, oraTrunc, true},
        {"lpad", 2, oraPad<true>, true},
        {"lpad", 3, oraPad<true>, true},
        {"rpad", 2, oraPad<false>, true},
        {"rpad", 3, oraPad<false>, true},
        {"ora_concat", -1, oraConcat, true},
        {"ora_chain", -1, oraChain, true},
        {"decode", -1, oraDecode, true},
        {"nvl", 2, nvl, true},
        {"in_list", 2, inList, true},
    };
    for (const Entry& e : entries) {
        // Every function is flagged innocuous; only those marked deterministic tell SQLite that
        // equal arguments give equal results, so getdate, now_text and eng_row_count are left out.
        const int flags = SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0) | SQLITE_INNOCUOUS;
        sqlite3_create_function_v2(db, e.name, e.args, flags, nullptr, e.fn, nullptr, nullptr, nullptr);
    }
}

void registerDatabaseSql(sqlite3* db)
{
    registerSqlFunctions(db);
    registerSummaryShare(db);
    registerMoneyShare(db);
    registerComparison(db, false);
}

std::optional<EngineError> functionError(const QString& sqliteMessage)
{
    // Reads the "#number#text" form that resultError writes; DotMatchesEverything lets the text
    // run over several lines.
    static const QRegularExpression pattern(QStringLiteral("^#(\\d+)#(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    const auto m = pattern.match(sqliteMessage);
    // Any other SQLite message is not one of these errors and gives nullopt.
    if (!m.hasMatch())
        return std::nullopt;
    return EngineError(m.captured(1).toInt(), m.captured(2));
}

std::optional<QString> dateTextToIso(const QString& text)
{
    // The day-first form is tried before ISO, which is the reverse of the order dateOf uses.
    if (auto s = parseDayFirst(text))
        return isoText(*s);
    if (auto s = parseIso(text))
        return isoText(*s);
    return std::nullopt;
}

} // namespace dbengine
