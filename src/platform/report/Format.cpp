/*
 * Writes report values and raw database cells as Brazilian text, by named formats or by number and
 * date patterns. Format::parse turns a spec into a kind, a fast path for the common named formats
 * and, for patterns, a parsed NumberPattern or a date pattern for a pt-BR QLocale. Cells go
 * through writeCellTo, a template over two sinks: TextOut appends to a QString, while AsciiOut
 * fills a fixed byte buffer and refuses non-ASCII text and any QString piece, so writeAsciiCell
 * answers -1 and the caller falls back to writeCell. Integers, amounts and ISO dates are written
 * digit by digit from the cell; other cells become a Value and go through text().
 */
#include "platform/report/Format.h"

#include "platform/report/ShortCopy.h"

#include <QLocale>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace report {

namespace {

using dbengine::ColumnType;
using dbengine::RawCell;

// ASCII digits only, as the stored dates are read byte by byte.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" (or with "T", or with fractions), as the database
// stores dates.
bool isIsoDate(const char* t, qsizetype n)
{
    // The length is checked before t[4] and t[7] are read; "2004-03-25" has its dashes at 4 and 7.
    if (n < 10 || t[4] != '-' || t[7] != '-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(t[i]))
            return false;
    }
    // Exactly ten bytes is a date alone; lengths 11 to 18 fail the next check.
    if (n == 10)
        return true;
    // Nineteen bytes at least, so every index up to 18 is in range; anything after the seconds
    // (fractions or more) is not inspected.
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
    // Only the six time digits are tested: "2004-03-25 00:00:00" has no time of day and is written
    // as a date alone, while any text shorter than 19 bytes has none.
    return n >= 19 && !(t[11] == '0' && t[12] == '0' && t[14] == '0' && t[15] == '0' && t[17] == '0' && t[18] == '0');
}

bool isAscii(const char* text, qsizetype length)
{
    // Eight bytes at a time: a listing's texts are ASCII almost always.
    qsizetype i = 0;
    // memcpy avoids an unaligned read; the mask keeps the high bit of each of the eight bytes, and
    // any one set means a byte of 0x80 or more, which is not ASCII.
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text + i, sizeof word);
        if (word & 0x8080808080808080ull)
            return false;
    }
    // The last bytes that do not fill a word are tested one by one.
    for (; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

// Where a cell is written: a text, or the plain ASCII bytes of a line a canvas makes ready,
// which take nothing else (utf8() and text() then say no and write nothing).
class TextOut {
public:
    // Keeps a reference: the QString must outlive the writer.
    explicit TextOut(QString& out) : m_out(out) {}
    // ASCII bytes read as Latin-1 are the same characters, so no UTF-8 decoding is done.
    void ascii(const char* text, qsizetype length) { m_out.append(QLatin1StringView(text, length)); }
    bool utf8(const char* text, qsizetype length)
    {
        // The ASCII test lets most texts skip the UTF-8 decoder.
        if (isAscii(text, length))
            m_out.append(QLatin1StringView(text, length));
        else
            m_out.append(QString::fromUtf8(text, length));
        // A QString takes any text, so this writer never says no.
        return true;
    }
    bool text(const QString& text)
    {
        m_out += text;
        return true;
    }

private:
    QString& m_out;
};

class AsciiOut {
public:
    // m_end marks the first byte past the room; nothing is written at or beyond it.
    AsciiOut(char* out, qsizetype room) : m_begin(out), m_at(out), m_end(out + room) {}
    void ascii(const char* text, qsizetype length)
    {
        // A piece that does not fit sets m_full, which is never cleared, so written() gives -1
        // even if later, shorter pieces fit.
        if (length > m_end - m_at)
            m_full = true;
        else
            m_at = copyShort(m_at, text, std::size_t(length));
    }
    bool utf8(const char* text, qsizetype length)
    {
        // A refusal here makes writeCellTo return false, and writeAsciiCell then returns -1.
        if (!isAscii(text, length))
            return false;
        ascii(text, length);
        return true;
    }
    // Text already made into a QString is refused, which sends the cell to writeCell.
    bool text(const QString&) { return false; }
    // The bytes written, or -1 when they did not fit.
    qsizetype written() const { return m_full ? -1 : m_at - m_begin; }

private:
    char* const m_begin;
    char* m_at;
    char* const m_end;
    bool m_full = false;
};

template <typename Out>
void writeIsoDate(const char* t, qsizetype n, bool withTime, Out& out)
{
    // The date parts in day/month/year order: "2004-03-25" becomes "25/03/2004"; the trailing
    // space goes out only with the time, as a length of 10 drops it.
    const char d[] = {t[8], t[9], '/', t[5], t[6], '/', t[0], t[1], t[2], t[3], ' '};
    out.ascii(d, withTime ? 11 : 10);
    if (withTime)
        out.ascii(n >= 19 ? t + 11 : "00:00:00", 8);
}

// Digits with "." between the thousands.
void appendGrouped(const QString& digits, QString& out)
{
    // A dot goes before digit i when the digits left, n - i, are a multiple of three: "1234567" (n
    // 7) gets dots before i 1 and i 4, giving "1.234.567". The text must hold digits only, with no
    // sign.
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(u'.');
        out.append(digits[i]);
    }
}

const QLocale& brazil()
{
    // A function-local static, made once on first use.
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// Looks for any of `letters` outside quotes: a quote opens a literal that only the same quote
// closes (an unclosed one runs to the end), and a backslash hides the character after it.
bool hasPlaceholder(const QString& spec, const QString& letters)
{
    QChar quote;
    for (qsizetype i = 0; i < spec.size(); ++i) {
        const QChar c = spec[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'\\')
            ++i;
        else if (letters.contains(c))
            return true;
    }
    return false;
}

// The letters that are no part of a date pattern: a word like "moeda" is no pattern.
const QString& otherLetters()
{
    // Built once: every ASCII letter but those of the date placeholders and A, P, a and p.
    static const QString letters = [] {
        QString out;
        // The range from 'A' to 'z' also covers the six signs between 'Z' and 'a', which isLetter
        // leaves out.
        for (char c = 'A'; c <= 'z'; ++c) {
            if (QChar(c).isLetter() && !QByteArrayLiteral("dMyHhmszAPap").contains(c))
                out += QChar(c);
        }
        return out;
    }();
    return letters;
}

} // namespace

// A number pattern: up to three sections (positive; negative; zero), each with its
// literal text around the digit places.
class NumberPattern {
public:
    static std::optional<NumberPattern> parse(const QString& spec);
    void write(const Decimal& value, QString& out) const;

private:
    // Literal and Percent carry their text; the digit places, point and comma carry none.
    struct Token {
        enum Kind { Literal, Zero, Hash, Point, Comma, Percent } kind;
        QString text;
    };
    struct Section {
        // A section with no digit place at all: its whole text goes into prefix and the value is
        // not written.
        bool literalOnly = false;
        QString prefix;
        QString suffix;
        std::vector<Token> whole; // the places of the whole part, literals between them
        bool templated = false;   // literals between the whole places ("(##) ####-####")
        bool grouping = false;
        bool percent = false;
        // Whole places counted from the first 0 on: "#,##0" gives 1, "000000" gives 6.
        int minWhole = 0;
        // fracMin counts up to the last 0 after the point, fracMax every place there: "0.0#" gives
        // 1 and 2.
        int fracMin = 0;
        int fracMax = 0;
    };

    static Section section(const std::vector<Token>& tokens);
    static void writeSection(const Section& s, const Decimal& magnitude, QString& out);
    static bool roundsToZero(const Section& s, const Decimal& value);

    // One to three sections; parse accepts no pattern whose first section is literal only.
    std::vector<Section> m_sections;
};

std::optional<NumberPattern> NumberPattern::parse(const QString& spec)
{
    NumberPattern pattern;
    std::vector<Token> tokens;
    // Consecutive literal pieces merge into one token.
    auto literal = [&](const QString& text) {
        if (!tokens.empty() && tokens.back().kind == Token::Literal)
            tokens.back().text += text;
        else
            tokens.push_back({Token::Literal, text});
    };
    bool point = false;
    // The loop runs one step past the end so that the last section is closed like those ended by
    // ";".
    for (qsizetype i = 0; i <= spec.size(); ++i) {
        if (i == spec.size() || spec[i] == u';') {
            pattern.m_sections.push_back(section(tokens));
            tokens.clear();
            point = false;
            // A fourth section makes the whole pattern invalid.
            if (pattern.m_sections.size() > 3)
                return std::nullopt;
            continue;
        }
        const QChar c = spec[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype close = spec.indexOf(c, i + 1);
            // A quote with no closing one makes the pattern invalid.
            if (close < 0)
                return std::nullopt;
            literal(spec.mid(i + 1, close - i - 1));
            i = close;
        } else if (c == u'\\' && i + 1 < spec.size()) {
            literal(spec[++i]);
        } else if (c == u'0') {
            tokens.push_back({Token::Zero, {}});
        } else if (c == u'#') {
            tokens.push_back({Token::Hash, {}});
        } else if (c == u'.' && !point) {
            point = true;
            tokens.push_back({Token::Point, {}});
        } else if (c == u',') {
            tokens.push_back({Token::Comma, {}});
        } else if (c == u'%') {
            tokens.push_back({Token::Percent, QStringLiteral("%")});
        } else {
            literal(c);
        }
    }
    // A pattern whose first section has no digit place, such as "abc;#", is refused.
    if (pattern.m_sections.empty() || pattern.m_sections[0].literalOnly)
        return std::nullopt;
    return pattern;
}

NumberPattern::Section NumberPattern::section(const std::vector<Token>& tokens)
{
    Section s;
    auto isPlace = [](const Token& t) { return t.kind == Token::Zero || t.kind == Token::Hash; };
    // first and last index the outer digit places, pointAt the first point; tokens.size() stands
    // for none found.
    std::size_t first = tokens.size(), last = 0, pointAt = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (isPlace(tokens[i])) {
            first = std::min(first, i);
            last = i;
        }
        if (tokens[i].kind == Token::Point && pointAt == tokens.size())
            pointAt = i;
        if (tokens[i].kind == Token::Percent)
            s.percent = true;
    }
    // Outside the places the two signs trade meanings in the output: a literal "," is written "."
    // and "." is written ",", the Brazilian way.
    auto text = [](const Token& t) {
        return t.kind == Token::Literal || t.kind == Token::Percent ? t.text
            : t.kind == Token::Comma                                ? QStringLiteral(".")
            : t.kind == Token::Point                                ? QStringLiteral(",")
                                                                    : QString();
    };
    if (first == tokens.size()) {
        s.literalOnly = true;
        for (const Token& t : tokens)
            s.prefix += text(t);
        return s;
    }
    for (std::size_t i = 0; i < first; ++i)
        s.prefix += text(tokens[i]);
    // A point after the last place is dropped, so "0." writes no trailing ",".
    for (std::size_t i = last + 1; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Point)
            s.suffix += text(tokens[i]);
    }
    // The whole part stops at the point, or after the last place when the point comes later or is
    // absent.
    const std::size_t wholeEnd = std::min(pointAt, last + 1);
    bool zeroSeen = false;
    for (std::size_t i = first; i < wholeEnd; ++i) {
        const Token& t = tokens[i];
        // A comma anywhere among the whole places turns grouping on; where it stands does not
        // matter.
        if (t.kind == Token::Comma) {
            s.grouping = true;
            continue;
        }
        // A literal between places makes the section a template whose literals stay where they
        // are.
        if (t.kind == Token::Literal || t.kind == Token::Percent) {
            s.templated = true;
            s.whole.push_back({Token::Literal, t.text});
            continue;
        }
        // Once a 0 is seen every later place is required: "#0#" gives minWhole 2.
        zeroSeen = zeroSeen || t.kind == Token::Zero;
        if (zeroSeen)
            ++s.minWhole;
        s.whole.push_back(t);
    }
    // A template writes its digits in its own places, so grouping would clash and is dropped.
    if (s.templated)
        s.grouping = false;
    // With no point the guard stops the loop at once; literals after the point are not counted as
    // places.
    for (std::size_t i = pointAt + 1; i <= last && pointAt < tokens.size(); ++i) {
        if (isPlace(tokens[i])) {
            ++s.fracMax;
            if (tokens[i].kind == Token::Zero)
                s.fracMin = s.fracMax;
        }
    }
    return s;
}

bool NumberPattern::roundsToZero(const Section& s, const Decimal& value)
{
    // A percent section works on the value times 100, so 0.125 with "0.00%" is 12.50.
    const Decimal scaled = s.percent ? value * Decimal::fromInteger(100) : value;
    // Rounded to the section's places: 0.004 with "0.00" rounds to 0.00, so it counts as zero.
    return scaled.rounded(s.fracMax).isZero();
}

void NumberPattern::writeSection(const Section& s, const Decimal& magnitude, QString& out)
{
    out += s.prefix;
    if (s.literalOnly)
        return;
    const Decimal scaled = s.percent ? magnitude * Decimal::fromInteger(100) : magnitude;
    QString whole;
    QString fraction;
    // Decimal::digits gives the whole and fraction digits for fracMax places; the rest of this
    // method pads or trims them.
    scaled.digits(s.fracMax, whole, fraction);
    // Optional places drop their trailing zeros: 1.50 with "0.0#" gives fraction "50", cut to "5".
    while (fraction.size() > s.fracMin && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Places past the six the report's numbers keep are zeros.
    if (fraction.size() < s.fracMin)
        fraction += QString(s.fracMin - fraction.size(), u'0');
    // A lone zero with no required whole place is dropped: 0.5 with "#.00" writes ",50".
    if (whole == u"0" && s.minWhole == 0)
        whole.clear();
    // Required places are zero padded: 42 with "000000" gives "000042".
    if (whole.size() < s.minWhole)
        whole.prepend(QString(s.minWhole - whole.size(), u'0'));
    // With "(##) ####-####" the "(" is the prefix; digits 1198765432 fill "5432", then "-",
    // "9876", ") " and "11", giving "(11) 9876-5432". Digits past the places go in front; missing
    // ones leave their places empty.
    if (s.templated) {
        // Digits fill the places from the right; what is left goes before the first place.
        QString built;
        qsizetype k = whole.size();
        for (auto it = s.whole.rbegin(); it != s.whole.rend(); ++it) {
            if (it->kind == Token::Literal)
                built.prepend(it->text);
            else if (k > 0)
                built.prepend(whole[--k]);
        }
        out += whole.left(k) + built;
    } else if (s.grouping) {
        appendGrouped(whole, out);
    } else {
        out += whole;
    }
    // The fraction follows a decimal comma, and only when digits remain after trimming.
    if (!fraction.isEmpty())
        out += u',' + fraction;
    out += s.suffix;
}

void NumberPattern::write(const Decimal& value, QString& out) const
{
    const Section& positive = m_sections[0];
    // Zero is judged by the positive section's places, so with three sections 0.001 under "0.00"
    // is written by the zero section.
    if (m_sections.size() == 3 && roundsToZero(positive, value)) {
        writeSection(m_sections[2], value, out);
        return;
    }
    if (value.isNegative()) {
        // A negative section with places is used unless the value rounds to zero there, in which
        // case the positive section writes the magnitude with no sign.
        if (m_sections.size() >= 2 && !m_sections[1].literalOnly) {
            if (!roundsToZero(m_sections[1], value)) {
                writeSection(m_sections[1], -value, out);
                return;
            }
        } else if (m_sections.size() >= 2) {
            writeSection(m_sections[1], -value, out);
            return;
        } else if (!roundsToZero(positive, value)) {
            out += u'-';
        }
        writeSection(positive, -value, out);
        return;
    }
    writeSection(positive, value, out);
}

Format::Format() = default;

std::optional<Format> Format::parse(const QString& spec)
{
    Format f;
    // The trimmed spec is kept for spec(), and names are matched against it.
    f.m_spec = spec.trimmed();
    struct Named {
        const char* name;
        Kind kind;
        Fast fast;
        const char* pattern;
    };
    static const Named named[] = {
        {"auto", Kind::Automatic, Fast::None, ""},
        {"text", Kind::Text, Fast::None, ""},
        {"integer", Kind::Number, Fast::Integer, "0"},
        {"number", Kind::Number, Fast::Number, "#,##0"},
        {"money", Kind::Number, Fast::Money, "#,##0.00"},
        {"percent", Kind::Number, Fast::None, "#,##0.00%"},
        {"date", Kind::Date, Fast::Date, "dd/MM/yyyy"},
        {"datetime", Kind::Date, Fast::DateTime, "dd/MM/yyyy HH:mm:ss"},
    };
    QString pattern = f.m_spec;
    for (const Named& n : named) {
        // Names match in any case. The number and date names carry a pattern that goes through the
        // same parsing below, with their fast path kept beside it; "percent" has none and is
        // always written by its pattern.
        if (f.m_spec.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            f.m_kind = n.kind;
            f.m_fast = n.fast;
            pattern = QLatin1String(n.pattern);
            // auto and text need no pattern.
            if (n.kind == Kind::Automatic || n.kind == Kind::Text)
                return f;
            break;
        }
    }
    // A blank spec that is no name is refused.
    if (pattern.isEmpty())
        return std::nullopt;
    // A 0 or # outside quotes makes it a number pattern; one that fails to parse is refused, not
    // tried as a date.
    if (hasPlaceholder(pattern, QStringLiteral("0#"))) {
        auto number = NumberPattern::parse(pattern);
        if (!number)
            return std::nullopt;
        f.m_kind = Kind::Number;
        f.m_number = std::make_shared<const NumberPattern>(std::move(*number));
        return f;
    }
    // It must hold a date placeholder and no other ASCII letter outside quotes: "MMMM 'de' yyyy"
    // passes as "de" is quoted, while a bare word fails.
    if (hasPlaceholder(pattern, QStringLiteral("dMyHhms")) && !hasPlaceholder(pattern, otherLetters())) {
        f.m_kind = Kind::Date;
        f.m_datePattern = pattern;
        return f;
    }
    return std::nullopt;
}

void Format::writeNumber(const Value& value, QString& out) const
{
    // m_number is set by parse for every Number format, named or pattern; text() is the only
    // caller, and only for the Number kind.
    m_number->write(value.number, out);
}

void Format::writeDate(const Value& value, QString& out) const
{
    if (m_fast == Fast::Date || m_fast == Fast::DateTime) {
        // The fast path reads the date's digits at fixed offsets of its ISO text, as writeIsoDate
        // takes them.
        const QByteArray iso = value.isoText().toLatin1();
        TextOut written(out);
        writeIsoDate(iso.constData(), iso.size(), m_fast == Fast::DateTime, written);
        return;
    }
    // Other date patterns go through the pt-BR locale, which writes month and day names in
    // Portuguese.
    out += brazil().toString(value.dateTime(), m_datePattern);
}

QString Format::text(const Value& value) const
{
    QString out;
    switch (m_kind) {
    case Kind::Automatic:
        return valueText(value);
    case Kind::Text:
        // A text value keeps its text; any other kind is written the automatic way.
        return value.kind == Value::Kind::Text ? value.text : valueText(value);
    case Kind::Number:
        if (value.kind == Value::Kind::Number) {
            writeNumber(value, out);
            return out;
        }
        if (value.kind == Value::Kind::Text) {
            // A text that reads as a number, blanks trimmed, is written by the pattern.
            if (const auto d = Decimal::fromText(value.text.trimmed())) {
                writeNumber(Value::of(*d, true), out);
                return out;
            }
        }
        return valueText(value);
    case Kind::Date:
        if (value.kind == Value::Kind::Date) {
            writeDate(value, out);
            return out;
        }
        if (value.kind == Value::Kind::Text) {
            // A text in ISO date form is written as a date.
            if (const auto date = Value::fromIsoText(value.text)) {
                writeDate(*date, out);
                return out;
            }
        }
        return valueText(value);
    }
    return out;
}

void Format::writeCell(const RawCell& cell, ColumnType type, QString& out) const
{
    // resize(0) rather than a new string, so the room is kept for the next cell.
    out.resize(0);
    TextOut text(out);
    writeCellTo(cell, type, text);
}

qsizetype Format::writeAsciiCell(const RawCell& cell, ColumnType type, char* out, qsizetype room) const
{
    AsciiOut ascii(out, room);
    // A refusal from writeCellTo or an overflow both come back as -1.
    return writeCellTo(cell, type, ascii) ? ascii.written() : -1;
}

template <typename Out>
bool Format::writeCellTo(const RawCell& cell, ColumnType type, Out& out) const
{
    // A null cell writes nothing and counts as written.
    if (cell.kind == RawCell::Kind::Null)
        return true;
    Fast fast = m_fast;
    Kind kind = m_kind;
    // Automatic picks a fast path per cell: a whole number in a Decimal or Double column is money
    // ("1.234,00"), any other whole number an integer, a real always money; a text becomes a date
    // only when its column type and form agree.
    if (kind == Kind::Automatic) {
        switch (cell.kind) {
        case RawCell::Kind::Integer:
            fast = type == ColumnType::Decimal || type == ColumnType::Double ? Fast::Money : Fast::Integer;
            break;
        case RawCell::Kind::Real: fast = Fast::Money; break;
        case RawCell::Kind::Text:
            if ((type == ColumnType::DateTime && isIsoDate(cell.text, cell.length))
                || (type == ColumnType::Text && isStoredDate(cell.text, cell.length))) {
                fast = hasTimeOfDay(cell.text, cell.length) ? Fast::DateTime : Fast::Date;
                break;
            }
            // Any other text is written as it is.
            return out.utf8(cell.text, cell.length);
        case RawCell::Kind::Null: return true;
        }
        // From here the automatic cell is handled as the number or date format it picked.
        kind = fast == Fast::Date || fast == Fast::DateTime ? Kind::Date : Kind::Number;
    }
    if (kind == Kind::Text) {
        if (cell.kind == RawCell::Kind::Text)
            return out.utf8(cell.text, cell.length);
        return out.text(valueText(Value::fromCell(cell, type)));
    }
    // A text that is no ISO date passes through as it is, even under a date format.
    if ((fast == Fast::Date || fast == Fast::DateTime) && cell.kind == RawCell::Kind::Text) {
        if (!isIsoDate(cell.text, cell.length))
            return out.utf8(cell.text, cell.length);
        writeIsoDate(cell.text, cell.length, fast == Fast::DateTime, out);
        return true;
    }
    if (kind == Kind::Number && cell.kind == RawCell::Kind::Integer && fast == Fast::Integer) {
        // Written in place, as the amounts below.
        char buffer[24];
        char* p = buffer + sizeof buffer;
        // Negation done in unsigned arithmetic, so the lowest qint64 too gets its magnitude. -120
        // gives "120" from the right, then "-"; 24 bytes hold 20 digits and a sign.
        unsigned long long magnitude = cell.integer < 0 ? 0ull - static_cast<unsigned long long>(cell.integer)
                                                        : static_cast<unsigned long long>(cell.integer);
        do {
            *--p = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (cell.integer < 0)
            *--p = '-';
        out.ascii(p, buffer + sizeof buffer - p);
        return true;
    }
    if (kind == Kind::Number && (fast == Fast::Money || fast == Fast::Number || fast == Fast::Integer)) {
        // Only money has decimals; number and integer round to whole units.
        const int places = fast == Fast::Money ? 2 : 0;
        // An amount of the database in cents, the most a report writes, needs no decimal.
        long long cents = 0;
        // A real of a money cell that Decimal::centsOf turns into whole cents skips building a
        // Decimal.
        const bool inCents = cell.kind == RawCell::Kind::Real && places == 2 && Decimal::centsOf(cell.real, cents);
        Decimal number;
        if (cell.kind == RawCell::Kind::Text) {
            const auto d = Decimal::fromText(std::string_view(cell.text, std::size_t(cell.length)));
            // A text that is no number is written as it is.
            if (!d)
                return out.utf8(cell.text, cell.length);
            number = *d;
        } else if (!inCents) {
            number = cell.kind == RawCell::Kind::Real ? Decimal::ofDouble(cell.real) : Decimal::fromInteger(cell.integer);
        }
        const bool negative = inCents ? cents < 0 : number.isNegative();
        unsigned long long whole = 0;
        unsigned long long fraction = 0;
        if (inCents) {
            // cents -123456 gives whole 1234 and fraction 56, written "-1.234,56".
            whole = static_cast<unsigned long long>(std::llabs(cents)) / 100;
            fraction = static_cast<unsigned long long>(std::llabs(cents)) % 100;
        }
        // split gives both parts as unsigned integers when it can; otherwise the slower writing
        // below takes over.
        if (inCents || number.split(places, whole, fraction)) {
            // Written in place: the report writes millions of amounts. What rounds to
            // nothing has no sign.
            const bool zero = whole == 0 && fraction == 0;
            char buffer[48];
            char* p = buffer + sizeof buffer;
            if (places) {
                // The fraction is written from its last digit, places times, so fraction 5 becomes
                // "05".
                for (int i = 0; i < places; ++i, fraction /= 10)
                    *--p = char('0' + fraction % 10);
                *--p = ',';
            }
            int digits = 0;
            do {
                // Every three whole digits a dot goes in, except under Integer: 1234567 as number
                // gives "1.234.567".
                if (fast != Fast::Integer && digits && digits % 3 == 0)
                    *--p = '.';
                *--p = char('0' + whole % 10);
                whole /= 10;
                ++digits;
            } while (whole);
            // -0.004 as money has whole 0 and fraction 0, so it is written "0,00".
            if (negative && !zero)
                *--p = '-';
            out.ascii(p, buffer + sizeof buffer - p);
            return true;
        }
        // The slow path builds a QString, which AsciiOut refuses; writeAsciiCell then gives -1.
        QString wholeText;
        QString fractionText;
        number.digits(places, wholeText, fractionText);
        QString written;
        if (number.isNegative())
            written += u'-';
        if (fast == Fast::Integer)
            written += wholeText;
        else
            appendGrouped(wholeText, written);
        if (places)
            written += u',' + fractionText;
        return out.text(written);
    }
    // Patterns, percent and date formats over non-text cells go through text(); under a date kind
    // the cell is read as a DateTime column.
    return out.text(text(Value::fromCell(cell, kind == Kind::Date ? ColumnType::DateTime : type)));
}

QString valueText(const Value& value)
{
    // Each named format is parsed once, on first use.
    static const Format integer = *Format::parse(QStringLiteral("integer"));
    static const Format money = *Format::parse(QStringLiteral("money"));
    static const Format date = *Format::parse(QStringLiteral("date"));
    static const Format dateTime = *Format::parse(QStringLiteral("datetime"));
    switch (value.kind) {
    case Value::Kind::Null: return {};
    case Value::Kind::Bool: return value.truth ? QStringLiteral("True") : QStringLiteral("False");
    // A number with a fraction is written as money, otherwise as an integer.
    case Value::Kind::Number: return (value.fractional ? money : integer).text(value);
    // A date with a time of day gets the datetime format.
    case Value::Kind::Date: return (value.hasTime() ? dateTime : date).text(value);
    case Value::Kind::Text: return value.text;
    }
    return {};
}

} // namespace report
