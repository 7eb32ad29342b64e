/*
 * Holds the table of the formula language's functions and works out the non-summary ones from
 * arguments that are already evaluated Values. findFunction looks a name up in kFunctions.
 * callFunction finds the entry again by its Function value and reads its arguments through Args,
 * whose accessors check each argument's kind and throw FormulaError at the call's position.
 * IsNull, Coalesce, CurrentDate and ToText handle null arguments themselves. For every other
 * function a null argument gives a null Value, and any function without a case of its own, the
 * summaries included, ends in a FormulaError.
 */
#include "platform/report/Functions.h"

#include "platform/report/Format.h"
#include "platform/report/Formula.h"

namespace report {

namespace {

// The two numbers in each entry fit the fewest and most arguments that callFunction reads for it
// (Mid reads 2 or 3). The flag is set only on the summaries.
const FunctionInfo kFunctions[] = {
    {"Length", Function::Length, 1, 1, false},
    {"Left", Function::Left, 2, 2, false},
    {"Right", Function::Right, 2, 2, false},
    {"Mid", Function::Mid, 2, 3, false},
    {"Trim", Function::Trim, 1, 1, false},
    {"UpperCase", Function::UpperCase, 1, 1, false},
    {"LowerCase", Function::LowerCase, 1, 1, false},
    {"Replace", Function::Replace, 3, 3, false},
    {"ToText", Function::ToText, 1, 2, false},
    {"ToNumber", Function::ToNumber, 1, 1, false},
    {"Abs", Function::Abs, 1, 1, false},
    {"Round", Function::Round, 1, 2, false},
    {"Truncate", Function::Truncate, 1, 2, false},
    {"Floor", Function::Floor, 1, 2, false},
    {"Year", Function::Year, 1, 1, false},
    {"Month", Function::Month, 1, 1, false},
    {"Day", Function::Day, 1, 1, false},
    {"MonthName", Function::MonthName, 1, 2, false},
    {"DayOfWeek", Function::DayOfWeek, 1, 1, false},
    {"DateAdd", Function::DateAdd, 3, 3, false},
    {"DateDiff", Function::DateDiff, 3, 3, false},
    {"Date", Function::Date, 1, 3, false},
    {"CurrentDate", Function::CurrentDate, 0, 0, false},
    {"IsNull", Function::IsNull, 1, 1, false},
    {"Coalesce", Function::Coalesce, 2, 2, false},
    {"Sum", Function::Sum, 1, 2, true},
    {"Count", Function::Count, 0, 2, true},
    {"Average", Function::Average, 1, 2, true},
    {"Minimum", Function::Minimum, 1, 2, true},
    {"Maximum", Function::Maximum, 1, 2, true},
    {"DistinctCount", Function::DistinctCount, 1, 2, true},
    {"RunningSum", Function::RunningSum, 1, 2, true},
    {"RunningCount", Function::RunningCount, 0, 2, true},
};

// The message counts arguments from 1, so index 0 is reported as argument 1.
[[noreturn]] void wrongType(const char* name, int index, const Value& got, const QString& wanted, int position)
{
    throw FormulaError(position, QStringLiteral("o argumento %1 de %2 deve ser %3, recebeu %4")
                                     .arg(index + 1).arg(QLatin1String(name), wanted, kindName(got.kind)));
}

// Holds the call's argument vector by reference, so an Args must not outlive it. Each typed
// accessor throws with the function's name and the argument's place instead of converting a value
// of another kind.
class Args {
public:
    Args(const char* name, const std::vector<Value>& values, int position) : m_name(name), m_values(values), m_position(position) {}

    bool has(std::size_t i) const { return i < m_values.size(); }
    bool anyNull() const
    {
        for (const Value& v : m_values) {
            if (v.isNull())
                return true;
        }
        return false;
    }
    const Value& at(std::size_t i) const { return m_values[i]; }

    QString text(std::size_t i) const
    {
        const Value& v = m_values[i];
        if (v.kind != Value::Kind::Text)
            wrongType(m_name, int(i), v, QStringLiteral("um texto"), m_position);
        return v.text;
    }
    const Decimal& number(std::size_t i) const
    {
        const Value& v = m_values[i];
        if (v.kind != Value::Kind::Number)
            wrongType(m_name, int(i), v, QStringLiteral("um número"), m_position);
        return v.number;
    }
    // Accepts only a number for which toInteger gives a value, within ±1,000,000. This keeps the
    // int cast and the Qt date and string arithmetic it feeds in range.
    int whole(std::size_t i) const
    {
        const auto n = number(i).toInteger();
        if (!n || *n < -1000000 || *n > 1000000)
            throw FormulaError(m_position, QStringLiteral("o argumento %1 de %2 deve ser um número inteiro pequeno")
                                               .arg(i + 1).arg(QLatin1String(m_name)));
        return int(*n);
    }
    const Value& date(std::size_t i) const
    {
        const Value& v = m_values[i];
        if (v.kind != Value::Kind::Date)
            wrongType(m_name, int(i), v, QStringLiteral("uma data"), m_position);
        return v;
    }
    [[noreturn]] void fail(const QString& message) const
    {
        throw FormulaError(m_position, QStringLiteral("%1: %2").arg(QLatin1String(m_name), message));
    }

private:
    const char* m_name;
    const std::vector<Value>& m_values;
    int m_position;
};

enum class Interval { Day, Month, Year };

// The text is trimmed and lowercased first, so " M " means months. Only 'd', 'm' and 'yyyy' are
// known.
Interval intervalOf(const Args& a, std::size_t i)
{
    const QString name = a.text(i).trimmed().toLower();
    if (name == u"d")
        return Interval::Day;
    if (name == u"m")
        return Interval::Month;
    if (name == u"yyyy")
        return Interval::Year;
    a.fail(QStringLiteral("intervalo \"%1\" desconhecido (use 'd', 'm' ou 'yyyy')").arg(name));
}

// Copies the original's seconds onto the new date, so shifting a date-time by DateAdd keeps its
// time of day.
Value withDate(const Value& original, const QDate& date)
{
    Value v = Value::of(date);
    v.seconds = original.seconds;
    return v;
}

} // namespace

// Linear scan that returns the first entry whose name matches without regard to case, so "sum"
// finds Sum. An unknown name gives nullptr.
const FunctionInfo* findFunction(const QString& name)
{
    for (const FunctionInfo& f : kFunctions) {
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// Month 3 gives "Março", or "Mar" when abbreviated, because the abbreviation is just the first
// three letters. A month outside 1 to 12 gives an empty text.
QString monthName(int month, bool abbreviated)
{
    static const char* const full[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                       "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (month < 1 || month > 12)
        return {};
    const QString name = QString::fromUtf8(full[month - 1]);
    return abbreviated ? name.left(3) : name;
}

// The first switch runs before the null check, so these four functions see null arguments that
// would otherwise end the call with a null Value.
Value callFunction(Function function, const std::vector<Value>& values, int position, const Value& today)
{
    const FunctionInfo* info = nullptr;
    for (const FunctionInfo& f : kFunctions) {
        if (f.function == function)
            info = &f;
    }
    const Args a(info->name, values, position);
    switch (function) {
    case Function::IsNull: return Value::of(a.at(0).isNull());
    // The second argument is returned as it is, even when it is null too.
    case Function::Coalesce: return a.at(0).isNull() ? a.at(1) : a.at(0);
    case Function::CurrentDate: return today;
    case Function::ToText:
        // A null value shows as an empty text rather than a null result.
        if (a.at(0).isNull())
            return Value::of(QString());
        if (a.has(1)) {
            const auto format = Format::parse(a.text(1));
            if (!format)
                a.fail(QStringLiteral("formato \"%1\" desconhecido").arg(a.text(1)));
            return Value::of(format->text(a.at(0)));
        }
        return Value::of(valueText(a.at(0)));
    default: break;
    }
    // Every remaining function gives null when any argument is null, so Length of a null field is
    // null, not 0.
    if (a.anyNull())
        return {};
    switch (function) {
    case Function::Length: return Value::of(qlonglong(a.text(0).size()));
    case Function::Left: return Value::of(a.text(0).left(std::max(0, a.whole(1))));
    case Function::Right: return Value::of(a.text(0).right(std::max(0, a.whole(1))));
    case Function::Mid: {
        // The start is 1-based and clamped to at least 1. Mid('abcdef', 3) gives "cdef", and
        // Mid('abcdef', 0, 2) starts at 1 and gives "ab".
        const int start = std::max(1, a.whole(1)) - 1;
        return Value::of(a.has(2) ? a.text(0).mid(start, std::max(0, a.whole(2))) : a.text(0).mid(start));
    }
    case Function::Trim: return Value::of(a.text(0).trimmed());
    case Function::UpperCase: return Value::of(a.text(0).toUpper());
    case Function::LowerCase: return Value::of(a.text(0).toLower());
    case Function::Replace: return Value::of(QString(a.text(0)).replace(a.text(1), a.text(2)));
    case Function::ToNumber: {
        // Accepts a comma as the decimal mark, so " 1,5 " reads as 1.5.
        const auto d = Decimal::fromText(a.text(0).trimmed().replace(u',', u'.'));
        if (!d)
            a.fail(QStringLiteral("\"%1\" não é um número").arg(a.text(0)));
        return Value::of(*d, true);
    }
    case Function::Abs: return Value::of(a.number(0).isNegative() ? -a.number(0) : a.number(0), a.at(0).fractional);
    case Function::Round: return Value::of(a.number(0).rounded(a.has(1) ? a.whole(1) : 0), a.at(0).fractional);
    case Function::Truncate: return Value::of(a.number(0).truncated(a.has(1) ? a.whole(1) : 0), a.at(0).fractional);
    case Function::Floor: {
        // The step defaults to 1 and must be positive.
        const Decimal step = a.has(1) ? a.number(1) : Decimal::fromInteger(1);
        if (step.isZero() || step.isNegative())
            a.fail(QStringLiteral("o passo deve ser maior que zero"));
        return Value::of(a.number(0).floored(step), a.at(0).fractional);
    }
    case Function::Year: return Value::of(qlonglong(a.date(0).date().year()));
    case Function::Month: return Value::of(qlonglong(a.date(0).date().month()));
    case Function::Day: return Value::of(qlonglong(a.date(0).date().day()));
    // Qt numbers Monday as 1 and Sunday as 7. Taking the value modulo 7 and adding 1 makes Sunday
    // 1, Monday 2 and Saturday 7.
    case Function::DayOfWeek: return Value::of(qlonglong(a.date(0).date().dayOfWeek() % 7 + 1));
    case Function::MonthName: {
        // Accepts either a date or a month number. A number outside 1 to 12 is refused.
        const int month = a.at(0).kind == Value::Kind::Date ? a.date(0).date().month() : a.whole(0);
        if (month < 1 || month > 12)
            a.fail(QStringLiteral("mês %1 inválido").arg(month));
        bool abbreviated = false;
        if (a.has(1)) {
            if (a.at(1).kind != Value::Kind::Bool)
                wrongType(info->name, 1, a.at(1), QStringLiteral("True ou False"), position);
            abbreviated = a.at(1).truth;
        }
        return Value::of(monthName(month, abbreviated));
    }
    case Function::DateAdd: {
        const Interval interval = intervalOf(a, 0);
        const int n = a.whole(1);
        const Value& d = a.date(2);
        const QDate date = d.date();
        // Qt's addMonths and addYears clamp the day to the end of the target month, so 31 January
        // plus 1 'm' gives the last day of February.
        return withDate(d, interval == Interval::Day ? date.addDays(n) : interval == Interval::Month ? date.addMonths(n)
                                                                                                 : date.addYears(n));
    }
    case Function::DateDiff: {
        const Interval interval = intervalOf(a, 0);
        const QDate from = a.date(1).date();
        const QDate to = a.date(2).date();
        if (interval == Interval::Day)
            return Value::of(qlonglong(from.daysTo(to)));
        // Months and years count calendar boundaries crossed and ignore the days. From 31 January
        // to 1 February is 1 month, and from 31 December to the next 1 January is 1 year.
        const int months = (to.year() - from.year()) * 12 + to.month() - from.month();
        return Value::of(qlonglong(interval == Interval::Month ? months : to.year() - from.year()));
    }
    case Function::Date: {
        // With one argument it keeps only the date part and drops the time of day. Two arguments
        // are refused, and three are year, month and day, where an impossible day such as 30 of
        // month 2 is refused.
        if (!a.has(1))
            return Value::of(a.date(0).date());
        if (!a.has(2))
            a.fail(QStringLiteral("espera uma data, ou ano, mês e dia"));
        const QDate date(a.whole(0), a.whole(1), a.whole(2));
        if (!date.isValid())
            a.fail(QStringLiteral("data inválida"));
        return Value::of(date);
    }
    // The summaries and any other function without a case here end in this error.
    default:
        a.fail(QStringLiteral("não pode ser calculada aqui"));
    }
}

} // namespace report
