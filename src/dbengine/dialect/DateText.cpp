/*
 * Converts dates between text and a Stamp of separate numeric parts, in the forms two SQL dialects
 * use. A Reader cursor underlies every parser: it reads bounded runs of digits, single characters
 * and blanks, and finish() requires that only blanks remain and that the parts form a valid date.
 * The SQL Server side maps a CONVERT style number to a fixed layout for parsing or formatting. The
 * Oracle side first splits a format mask into MaskItems with readMask, then walks those items
 * against the text or the stamp.
 */
#include "dbengine/dialect/DateText.h"

#include <QRegularExpression>

#include <QDate>

namespace dbengine::dialect {

namespace {

// Upper-case English names in calendar order; the month number minus one is the index, and the
// first three letters of each name are its abbreviation.
const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
                               "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Monday first, so QDate::dayOfWeek() minus one (Monday = 1) indexes it directly.
const char* const kDays[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// A cursor over date text.
class Reader {
public:
    explicit Reader(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    QStringView rest() const { return m_text.mid(m_pos); }
    void skip(qsizetype n) { m_pos += n; }

    // Between minDigits and maxDigits decimal digits.
    bool number(int minDigits, int maxDigits, int& out)
    {
        int count = 0;
        int value = 0;
        while (count < maxDigits && !atEnd() && isDigit(peek())) {
            value = value * 10 + (peek().unicode() - '0');
            ++m_pos;
            ++count;
        }
        out = value;
        return count >= minDigits;
    }

    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    bool blanks()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && (peek() == u' ' || peek() == u'\t'))
            ++m_pos;
        return m_pos > start;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Milliseconds from the digits of a fraction of a second.
bool fraction(Reader& r, int& millis)
{
    int digits = 0;
    millis = 0;
    while (!r.atEnd() && isDigit(r.peek())) {
        if (digits < 3)
            millis = millis * 10 + (r.peek().unicode() - '0');
        ++digits;
        r.skip(1);
    }
    for (int d = digits; d < 3; ++d)
        millis *= 10;
    return digits > 0;
}

// H[H]:MI[:SS[.fff]]
bool timeOfDay(Reader& r, Stamp& s, int minuteDigits)
{
    if (!r.number(1, 2, s.hour) || !r.take(u':') || !r.number(minuteDigits, 2, s.minute))
        return false;
    if (r.take(u':')) {
        if (!r.number(1, 2, s.second))
            return false;
        if ((r.take(u'.') || r.take(u':')) && !fraction(r, s.millis))
            return false;
    }
    return true;
}

// Only trailing blanks may remain. Range checks happen here, after the whole text is read, so a
// syntactically complete but impossible date like 31/02/2024 fails at this point.
std::optional<Stamp> finish(Reader& r, const Stamp& s)
{
    r.blanks();
    if (!r.atEnd() || !isValid(s))
        return std::nullopt;
    return s;
}

// Day, month and year in the given order around one separator, then an optional time.
std::optional<Stamp> parseOrdered(QStringView text, QChar sep, bool monthFirst)
{
    Reader r(text);
    Stamp s;
    r.blanks();
    int first = 0, second = 0;
    // The year must have exactly four digits; the day and month may have one or two.
    if (!r.number(1, 2, first) || !r.take(sep) || !r.number(1, 2, second) || !r.take(sep) || !r.number(4, 4, s.year))
        return std::nullopt;
    s.day = monthFirst ? second : first;
    s.month = monthFirst ? first : second;
    // A time is only read after at least one blank. "1/2/2024 " (blank then end) is accepted as
    // midnight, while "1/2/2024x" fails in finish().
    if (r.blanks() && !r.atEnd() && !timeOfDay(r, s, 1))
        return std::nullopt;
    return finish(r, s);
}

// YYYYMMDD [time]
std::optional<Stamp> parseCompact(QStringView text)
{
    Reader r(text);
    Stamp s;
    r.blanks();
    // Exactly eight digits with no separators; "2024015" fails because the day needs two digits.
    if (!r.number(4, 4, s.year) || !r.number(2, 2, s.month) || !r.number(2, 2, s.day))
        return std::nullopt;
    if (r.blanks() && !r.atEnd() && !timeOfDay(r, s, 1))
        return std::nullopt;
    return finish(r, s);
}

// rightJustified does not truncate, so a value wider than `width` is written in full: pad(12345,
// 4) gives "12345".
QString pad(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

// month must be 1..12; 3 gives "Mar".
QString monthAbbrev(int month)
{
    const QString name = QString::fromLatin1(kMonths[month - 1], 3);
    return name.left(1) + name.mid(1).toLower();
}

// "hh:miAM" with the hour right-aligned in two places, as style 0 writes it.
QString clock12(const Stamp& s, bool withSeconds)
{
    // Hours 0 and 12 both show as 12. Hour 0 is AM and hour 12 is PM, so 14:07 gives " 2:07PM" and
    // 00:30 gives "12:30AM".
    const int h = s.hour % 12 == 0 ? 12 : s.hour % 12;
    QString t = QString::number(h).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(':') + pad(s.minute, 2);
    if (withSeconds)
        t += QLatin1Char(':') + pad(s.second, 2) + QLatin1Char(':') + pad(s.millis, 3);
    return t + (s.hour < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

} // namespace

bool isValid(const Stamp& s)
{
    // Milliseconds are not checked. The year range 1..9999 is checked here; QDate handles month
    // lengths and leap years.
    return s.year >= 1 && s.year <= 9999 && QDate::isValid(s.year, s.month, s.day) && s.hour >= 0
           && s.hour < 24 && s.minute >= 0 && s.minute < 60 && s.second >= 0 && s.second < 60;
}

QString isoText(const Stamp& s)
{
    // Written digit by digit where every part has its width (every date of every argument
    // of a procedure call comes here); any other stamp as the parts' numbers stand.
    if (s.year >= 0 && s.year <= 9999 && s.month >= 0 && s.month <= 99 && s.day >= 0 && s.day <= 99 && s.hour >= 0
        && s.hour <= 99 && s.minute >= 0 && s.minute <= 99 && s.second >= 0 && s.second <= 99) {
        char text[] = "0000-00-00 00:00:00";
        const auto two = [&text](int at, int n) {
            text[at] = char('0' + n / 10);
            text[at + 1] = char('0' + n % 10);
        };
        two(0, s.year / 100);
        two(2, s.year % 100);
        two(5, s.month);
        two(8, s.day);
        two(11, s.hour);
        two(14, s.minute);
        two(17, s.second);
        return QString::fromLatin1(text, 19);
    }
    // Reached when a part is negative or too wide. The result is then longer than 19 characters,
    // e.g. month 123 is written as "123".
    QString out;
    out.reserve(19);
    out += pad(s.year, 4) + QLatin1Char('-') + pad(s.month, 2) + QLatin1Char('-') + pad(s.day, 2)
           + QLatin1Char(' ') + pad(s.hour, 2) + QLatin1Char(':') + pad(s.minute, 2) + QLatin1Char(':')
           + pad(s.second, 2);
    return out;
}

std::optional<Stamp> parseIso(QStringView text)
{
    Reader r(text);
    Stamp s;
    r.blanks();
    // Year needs four digits; month and day may have one, so "2024-3-5" is read as 2024-03-05.
    if (!r.number(4, 4, s.year) || !r.take(u'-') || !r.number(1, 2, s.month) || !r.take(u'-') || !r.number(1, 2, s.day))
        return std::nullopt;
    // Either 'T' or blanks may separate the time, and its minutes must have two digits.
    if ((r.take(u'T') || r.blanks()) && !r.atEnd() && !timeOfDay(r, s, 2))
        return std::nullopt;
    return finish(r, s);
}

std::optional<Stamp> parseDayFirst(QStringView text) { return parseOrdered(text, u'/', false); }

std::optional<Stamp> parseClientLiteral(QStringView t)
{
    // The regex gate is stricter than parseDayFirst: no fraction, two-digit minutes, and a time is
    // only allowed with a single space. Text like "1/2/2024 garbage" is rejected here and never
    // reaches the looser parser.
    static const QRegularExpression dayFirst(
        QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}( \\d{1,2}:\\d{2}(:\\d{2})?)?$"));
    // ISO here needs two-digit month and day and a space rather than 'T'.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
    if (dayFirst.match(t).hasMatch())
        return parseDayFirst(t);
    if (iso.match(t).hasMatch())
        return parseIso(t);
    return std::nullopt;
}

std::optional<Stamp> parseSqlServerStyle(QStringView text, int style)
{
    // Styles with and without century share a case (101 and 1 both read month-first). The year
    // width comes from the text, not the style.
    switch (style % 100) {
    case 1:
        return parseOrdered(text, u'/', true);
    case 4:
        return parseOrdered(text, u'.', false);
    case 5:
        return parseOrdered(text, u'-', false);
    case 10:
        return parseOrdered(text, u'-', true);
    case 12:
        return parseCompact(text);
    default:
        break;
    }
    // Any other style, including 103 and 120, tries day-first, then ISO, then compact, and keeps
    // the first that succeeds. Style 120 with "2024-03-05" fails day-first and is read as ISO.
    if (auto s = parseDayFirst(text))
        return s;
    if (auto s = parseIso(text))
        return s;
    return parseCompact(text);
}

std::optional<QString> formatSqlServerStyle(const Stamp& s, int style)
{
    // Styles 100 and up write a four-digit year, lower ones two digits: 103 gives "05/03/2024", 3
    // gives "05/03/24". Styles 0, 9, 13, 20, 21, 23 and 126 always write four digits.
    const bool century = style >= 100;
    const QString y = century ? pad(s.year, 4) : pad(s.year % 100, 2);
    const QString m = pad(s.month, 2);
    const QString d = pad(s.day, 2);
    const QString hms = pad(s.hour, 2) + QLatin1Char(':') + pad(s.minute, 2) + QLatin1Char(':') + pad(s.second, 2);
    const QString isoDay = pad(s.year, 4) + QLatin1Char('-') + m + QLatin1Char('-') + d;
    switch (style) {
    case 0:
    case 100:
        // Day padded with a blank: "Mar  5 2024  2:07PM".
        return monthAbbrev(s.month) + QLatin1Char(' ') + QString::number(s.day).rightJustified(2, QLatin1Char(' '))
               + QLatin1Char(' ') + pad(s.year, 4) + QLatin1Char(' ') + clock12(s, false);
    case 9:
    case 109:
        return monthAbbrev(s.month) + QLatin1Char(' ') + QString::number(s.day).rightJustified(2, QLatin1Char(' '))
               + QLatin1Char(' ') + pad(s.year, 4) + QLatin1Char(' ') + clock12(s, true);
    case 1:
    case 101:
        return m + QLatin1Char('/') + d + QLatin1Char('/') + y;
    case 3:
    case 103:
        return d + QLatin1Char('/') + m + QLatin1Char('/') + y;
    case 4:
    case 104:
        return d + QLatin1Char('.') + m + QLatin1Char('.') + y;
    case 5:
    case 105:
        return d + QLatin1Char('-') + m + QLatin1Char('-') + y;
    case 6:
    case 106:
        return d + QLatin1Char(' ') + monthAbbrev(s.month) + QLatin1Char(' ') + y;
    case 7:
    case 107:
        return monthAbbrev(s.month) + QLatin1Char(' ') + d + QLatin1String(", ") + y;
    case 8:
    case 108:
        return hms;
    case 10:
    case 110:
        return m + QLatin1Char('-') + d + QLatin1Char('-') + y;
    case 11:
    case 111:
        return y + QLatin1Char('/') + m + QLatin1Char('/') + d;
    case 12:
    case 112:
        return y + m + d;
    case 13:
    case 113:
        return d + QLatin1Char(' ') + monthAbbrev(s.month) + QLatin1Char(' ') + pad(s.year, 4) + QLatin1Char(' ') + hms
               + QLatin1Char(':') + pad(s.millis, 3);
    case 14:
    case 114:
        return hms + QLatin1Char(':') + pad(s.millis, 3);
    case 20:
    case 120:
        return isoDay + QLatin1Char(' ') + hms;
    case 21:
    case 121:
        return isoDay + QLatin1Char(' ') + hms + QLatin1Char('.') + pad(s.millis, 3);
    case 23:
        return isoDay;
    case 126:
        // The fraction appears only when millis is non-zero.
        return isoDay + QLatin1Char('T') + hms + (s.millis ? QLatin1Char('.') + pad(s.millis, 3) : QString());
    default:
        return std::nullopt;
    }
}

namespace {

enum class Element { Literal, Year4, Year2, Month, MonthName, MonthAbbrev, Day, DayName, DayAbbrev,
                     Hour24, Hour12, Minute, Second, Meridian, FillMode, Unknown };

struct MaskItem {
    Element element;
    QString literal;     // Literal: the text; names: the case pattern as written
};

// Splits a format mask into its elements; the longest element name wins.
std::vector<MaskItem> readMask(QStringView mask)
{
    struct Name { const char* name; Element element; };
    // Matching takes the first entry whose text fits, so each longer name is listed before any
    // name it begins with: YYYY before YY, HH24/HH12 before HH, A.M. before AM, MONTH before MON.
    // Reordering the table changes how masks split.
    static const Name names[] = {
        {"YYYY", Element::Year4}, {"RRRR", Element::Year4}, {"MONTH", Element::MonthName}, {"HH24", Element::Hour24},
        {"HH12", Element::Hour12}, {"A.M.", Element::Meridian}, {"P.M.", Element::Meridian},
        {"MON", Element::MonthAbbrev}, {"DAY", Element::DayName}, {"YY", Element::Year2}, {"RR", Element::Year2},
        {"MM", Element::Month}, {"DD", Element::Day}, {"DY", Element::DayAbbrev}, {"HH", Element::Hour12},
        {"MI", Element::Minute}, {"SS", Element::Second}, {"AM", Element::Meridian}, {"PM", Element::Meridian},
        {"FM", Element::FillMode},
    };
    std::vector<MaskItem> items;
    qsizetype i = 0;
    while (i < mask.size()) {
        const QChar c = mask[i];
        // A quoted run becomes one literal without its quotes. An unterminated quote takes the
        // rest of the mask.
        if (c == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            items.push_back({Element::Literal, mask.mid(i + 1, stop - i - 1).toString()});
            i = end < 0 ? mask.size() : end + 1;
            continue;
        }
        // Each punctuation or blank character becomes its own literal.
        if (!c.isLetterOrNumber()) {
            items.push_back({Element::Literal, QString(c)});
            ++i;
            continue;
        }
        bool found = false;
        for (const Name& n : names) {
            const QLatin1StringView name(n.name);
            if (mask.mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                items.push_back({n.element, mask.mid(i, name.size()).toString()});
                i += name.size();
                found = true;
                break;
            }
        }
        // A letter or digit that starts no known name becomes an Unknown item, one character at a
        // time. Both parse and format reject it.
        if (!found) {
            items.push_back({Element::Unknown, QString(c)});
            ++i;
        }
    }
    return items;
}

// A month or day name written in the case of its mask element: "MON", "Mon" or "mon".
QString cased(const QString& upperName, const QString& pattern)
{
    // The pattern is the mask text as written and always has at least two characters. "Mon" gives
    // title case, a lower-case first letter gives all lower case, and anything else gives upper
    // case.
    if (pattern.size() > 1 && pattern[0].isUpper() && pattern[1].isLower())
        return upperName.left(1) + upperName.mid(1).toLower();
    if (pattern[0].isLower())
        return upperName.toLower();
    return upperName;
}

// Reads a month name (whole or its first three letters) at the reader.
bool monthName(Reader& r, bool abbreviated, int& month)
{
    // Compares case-insensitively in calendar order. Only the first three letters or the full name
    // are consumed, so "MARCH" read abbreviated leaves "CH".
    const QStringView rest = r.rest();
    for (int m = 0; m < 12; ++m) {
        const QLatin1StringView full(kMonths[m]);
        const QLatin1StringView name = abbreviated ? full.first(3) : full;
        if (rest.startsWith(name, Qt::CaseInsensitive)) {
            r.skip(name.size());
            month = m + 1;
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<Stamp> parseOracleMask(QStringView text, QStringView mask, MaskError* error)
{
    MaskError dummy;
    MaskError& err = error ? *error : dummy;
    err = MaskError::None;
    // Parts the text never reaches keep these defaults: the current year and month, day 1,
    // midnight. "15" with mask "DD" gives the 15th of the current month.
    const QDate today = QDate::currentDate();
    Stamp s;
    s.year = today.year();
    s.month = today.month();
    bool pm = false;
    bool twelveHour = false;
    Reader r(text);
    auto fail = [&](MaskError e) { err = e; return std::nullopt; };
    for (const MaskItem& item : readMask(mask)) {
        // Blanks are skipped before every element. Running out of text ends the loop, so later
        // elements, even unknown ones, are not checked.
        r.blanks();
        if (r.atEnd())
            break;
        int v = 0;
        switch (item.element) {
        case Element::Literal:
            // Oracle matches any punctuation with any punctuation.
            if (!item.literal.trimmed().isEmpty() && !r.peek().isLetterOrNumber())
                r.skip(1);
            break;
        case Element::FillMode:
            break;
        case Element::Year4:
            if (!r.number(1, 4, s.year))
                return fail(MaskError::NoMatch);
            break;
        case Element::Year2:
            if (!r.number(1, 2, v))
                return fail(MaskError::NoMatch);
            // The century pivots at 50: "49" gives 2049 and "50" gives 1950. RR is read exactly
            // like YY.
            s.year = v < 50 ? 2000 + v : 1900 + v;
            break;
        case Element::Month:
            if (!r.number(1, 2, s.month))
                return fail(MaskError::NoMatch);
            if (s.month < 1 || s.month > 12)
                return fail(MaskError::BadMonth);
            break;
        case Element::MonthName:
        case Element::MonthAbbrev:
            // A full-name element also accepts the three-letter abbreviation.
            if (!monthName(r, item.element == Element::MonthAbbrev, s.month) && !monthName(r, true, s.month))
                return fail(MaskError::BadMonth);
            break;
        case Element::Day:
            if (!r.number(1, 2, s.day))
                return fail(MaskError::NoMatch);
            break;
        case Element::Hour24:
            if (!r.number(1, 2, s.hour))
                return fail(MaskError::NoMatch);
            if (s.hour > 23)
                return fail(MaskError::BadHour);
            break;
        case Element::Hour12:
            // The hour stays 1..12 here and is converted after the loop, once any AM/PM has been
            // read.
            twelveHour = true;
            if (!r.number(1, 2, s.hour))
                return fail(MaskError::NoMatch);
            if (s.hour < 1 || s.hour > 12)
                return fail(MaskError::BadHour);
            break;
        case Element::Minute:
            if (!r.number(1, 2, s.minute))
                return fail(MaskError::NoMatch);
            if (s.minute > 59)
                return fail(MaskError::BadMinute);
            break;
        case Element::Second:
            if (!r.number(1, 2, s.second))
                return fail(MaskError::NoMatch);
            if (s.second > 59)
                return fail(MaskError::BadSecond);
            break;
        case Element::Meridian: {
            const QStringView rest = r.rest();
            if (rest.startsWith(QLatin1StringView("PM"), Qt::CaseInsensitive) || rest.startsWith(QLatin1StringView("P.M."), Qt::CaseInsensitive))
                pm = true;
            else if (!rest.startsWith(QLatin1StringView("AM"), Qt::CaseInsensitive) && !rest.startsWith(QLatin1StringView("A.M."), Qt::CaseInsensitive))
                return fail(MaskError::NoMatch);
            // Four characters for the dotted form, detected by a '.' in the second position;
            // otherwise two.
            r.skip(rest.size() > 2 && rest[1] == u'.' ? 4 : 2);
            break;
        }
        case Element::DayName:
        case Element::DayAbbrev:
            // The weekday name is skipped, not checked against the date.
            while (!r.atEnd() && r.peek().isLetter())
                r.skip(1);
            break;
        case Element::Unknown:
            return fail(MaskError::BadMask);
        }
    }
    r.blanks();
    if (!r.atEnd())
        return fail(MaskError::NoMatch);
    if (twelveHour)
        s.hour = s.hour % 12 + (pm ? 12 : 0);
    // Checked with day 1 so a bad year or month reports BadMonth; a year of 0 also lands here.
    // Only a bad day or time reaches BadDay.
    if (!QDate::isValid(s.year, s.month, 1))
        return fail(MaskError::BadMonth);
    if (!isValid(s))
        return fail(MaskError::BadDay);
    return s;
}

std::optional<QString> formatOracleMask(const Stamp& s, QStringView mask)
{
    QString out;
    // FM toggles, so a second FM turns padding back on for the elements after it.
    bool fill = false; // FM: no padding
    auto num = [&](int value, int width) { out += fill ? QString::number(value) : pad(value, width); };
    for (const MaskItem& item : readMask(mask)) {
        switch (item.element) {
        case Element::Literal:
            out += item.literal;
            break;
        case Element::FillMode:
            fill = !fill;
            break;
        case Element::Year4:
            num(s.year, 4);
            break;
        case Element::Year2:
            num(s.year % 100, 2);
            break;
        case Element::Month:
            num(s.month, 2);
            break;
        case Element::MonthName: {
            const QString name = cased(QString::fromLatin1(kMonths[s.month - 1]), item.literal);
            // Padded to nine characters, the length of the longest name (SEPTEMBER), unless fill
            // mode is on.
            out += fill ? name : name.leftJustified(9, QLatin1Char(' '));
            break;
        }
        case Element::MonthAbbrev:
            out += cased(QString::fromLatin1(kMonths[s.month - 1], 3), item.literal);
            break;
        case Element::Day:
            num(s.day, 2);
            break;
        case Element::DayName:
        case Element::DayAbbrev: {
            // Built from the stamp's parts, so those must form a real date for dayOfWeek to index
            // kDays.
            const int dow = QDate(s.year, s.month, s.day).dayOfWeek();
            QString name = QString::fromLatin1(kDays[dow - 1]);
            if (item.element == Element::DayAbbrev)
                name = name.left(3);
            else if (!fill)
                name = name.leftJustified(9, QLatin1Char(' '));
            out += cased(name, item.literal);
            break;
        }
        case Element::Hour24:
            num(s.hour, 2);
            break;
        case Element::Hour12:
            num(s.hour % 12 == 0 ? 12 : s.hour % 12, 2);
            break;
        case Element::Minute:
            num(s.minute, 2);
            break;
        case Element::Second:
            num(s.second, 2);
            break;
        case Element::Meridian: {
            // A four-character element means the dotted form was written. Its first letter decides
            // upper or lower case for the whole marker.
            const bool dotted = item.literal.size() == 4;
            const QString m = s.hour < 12 ? (dotted ? QStringLiteral("A.M.") : QStringLiteral("AM"))
                                          : (dotted ? QStringLiteral("P.M.") : QStringLiteral("PM"));
            out += item.literal[0].isLower() ? m.toLower() : m;
            break;
        }
        case Element::Unknown:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace dbengine::dialect
