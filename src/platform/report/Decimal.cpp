#include "platform/report/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace report {

namespace {

using Raw = Decimal::Raw;

// The magnitude a value may reach: 10^38 - 1 millionths, a little below what 128 bits hold,
// so that every check is one comparison.
constexpr Raw kLimit = [] {
    Raw limit = 1;
    for (int i = 0; i < 38; ++i)
        limit *= 10;
    return limit - 1;
}();

constexpr Raw power10(int n)
{
    Raw p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

[[noreturn]] void overflow()
{
    throw DecimalError(QStringLiteral("valor fora do limite dos números do relatório"));
}

// Divides with the remainder rounded half away from zero.
Raw roundedQuotient(Raw numerator, Raw denominator)
{
    Raw q = numerator / denominator;
    const Raw r = numerator % denominator;
    const Raw twice = (r < 0 ? -r : r) * 2;
    const Raw d = denominator < 0 ? -denominator : denominator;
    if (twice >= d)
        q += ((numerator < 0) != (denominator < 0)) ? -1 : 1;
    return q;
}

// A product or quotient to whole millionths, rounded half away from zero, except that an
// inexact result never lands on a tie of fewer places (..5, ..50, .. 500000): it moves a
// millionth towards the exact value instead, so that rounding it again to cents (a money
// format) rounds the exact value, not its rounding to six places (0,0049999996 is 0,00 in
// cents, not the 0,01 of 0,005000).
Raw sixPlaces(Raw numerator, Raw denominator)
{
    Raw q = roundedQuotient(numerator, denominator);
    if (numerator % denominator == 0)
        return q;
    Raw last = q < 0 ? -q : q;
    while (last != 0 && last % 10 == 0)
        last /= 10;
    Raw taken = 0;
    if (last % 10 != 5 || __builtin_mul_overflow(q, denominator, &taken))
        return q;
    const bool exactAbove = (numerator - taken > 0) == (denominator > 0);
    return q + (exactAbove ? 1 : -1);
}

std::string digitsOf(Raw magnitude)
{
    char buffer[48];
    char* end = buffer + sizeof buffer;
    char* p = end;
    do {
        *--p = char('0' + int(magnitude % 10));
        magnitude /= 10;
    } while (magnitude);
    return std::string(p, std::size_t(end - p));
}

} // namespace

Decimal Decimal::checked(Raw raw)
{
    if (raw > kLimit || raw < -kLimit)
        overflow();
    return Decimal(raw);
}

std::optional<Decimal> Decimal::fromText(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    return fromText(std::string_view(latin.constData(), std::size_t(latin.size())));
}

std::optional<Decimal> Decimal::fromText(std::string_view text)
{
    // Read in place, without a copy: the report reads millions of numbers this way (every
    // floating cell goes through its shortest text).
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
    };
    auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    constexpr int kKept = 37; // significant digits that fit the mantissa
    Raw mantissa = 0;
    int kept = 0;
    long exponent = 0;
    bool any = false;
    for (; isDigit(i); ++i) {
        any = true;
        const int d = text[i] - '0';
        if (mantissa == 0 && d == 0)
            continue;
        if (kept < kKept) {
            mantissa = mantissa * 10 + d;
            ++kept;
        } else {
            ++exponent;
        }
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; isDigit(i); ++i) {
            any = true;
            const int d = text[i] - '0';
            // A digit kept (or a zero before the first significant one) moves the point;
            // one beyond the mantissa's digits is dropped.
            const bool keep = kept < kKept;
            if (keep && !(mantissa == 0 && d == 0)) {
                mantissa = mantissa * 10 + d;
                ++kept;
            }
            if (keep)
                --exponent;
        }
    }
    if (!any)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            negativeExponent = text[i++] == '-';
        if (!isDigit(i))
            return std::nullopt;
        long written = 0;
        for (; isDigit(i); ++i) {
            written = written * 10 + (text[i] - '0');
            if (written > 1000)
                return std::nullopt;
        }
        exponent += negativeExponent ? -written : written;
    }
    skipBlanks();
    if (i != text.size())
        return std::nullopt;
    if (mantissa == 0)
        return Decimal();
    // The value is mantissa * 10^exponent; its millionths, mantissa * 10^(exponent + 6).
    const long shift = exponent + kPlaces;
    Raw raw = mantissa;
    if (shift >= 0) {
        for (long k = 0; k < shift; ++k) {
            if (raw > kLimit / 10)
                return std::nullopt;
            raw *= 10;
        }
    } else if (shift < -38) {
        raw = 0;
    } else if (-shift <= 18 && raw <= Raw(std::numeric_limits<std::uint64_t>::max())) {
        // The common case (an amount with its cents) in 64 bits, far quicker than in 128.
        const std::uint64_t divisor = std::uint64_t(power10(int(-shift)));
        const auto value = std::uint64_t(raw);
        const std::uint64_t remainder = value % divisor;
        raw = Raw(value / divisor + (remainder >= divisor - remainder ? 1 : 0));
    } else {
        const Raw divisor = power10(int(-shift));
        const Raw remainder = raw % divisor;
        raw /= divisor;
        if (remainder >= divisor - remainder)
            ++raw;
    }
    if (raw > kLimit)
        return std::nullopt;
    return Decimal(negative ? -raw : raw);
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (long long cents = 0; centsOf(value, cents))
        return Decimal(Raw(cents) * (kScale / 100));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return fromText(std::string_view(buffer, std::size_t(result.ptr - buffer)));
}

bool Decimal::centsOf(double value, long long& cents)
{
    // An amount in cents is the whole number of cents when that number of cents gives the
    // double back: below 4e13 two amounts a cent apart are two doubles, so it is the
    // shortest decimal of the value. No text needed.
    if (!(std::abs(value) < 4e13))
        return false;
    // Rounded by a conversion, far quicker than a rounding of the library: any rounding
    // does, since a double half a cent away is no amount in cents either way.
    const auto whole = static_cast<long long>(value * 100 + (value < 0 ? -0.5 : 0.5));
    if (double(whole) / 100 != value)
        return false;
    cents = whole;
    return true;
}

Decimal Decimal::ofDouble(double value)
{
    if (const auto d = fromDouble(value))
        return *d;
    throw DecimalError(QStringLiteral("o valor %1 está fora do limite dos números do relatório").arg(value, 0, 'g', 17));
}

std::optional<long long> Decimal::toInteger() const
{
    if (!isInteger())
        return std::nullopt;
    const Raw whole = m_raw / kScale;
    if (whole > Raw(std::numeric_limits<long long>::max()) || whole < Raw(std::numeric_limits<long long>::min()))
        return std::nullopt;
    return static_cast<long long>(whole);
}

double Decimal::toDouble() const
{
    return double(m_raw) / double(kScale);
}

Decimal Decimal::operator+(const Decimal& other) const
{
    Raw sum = 0;
    if (__builtin_add_overflow(m_raw, other.m_raw, &sum))
        overflow();
    return checked(sum);
}

Decimal Decimal::operator-(const Decimal& other) const
{
    Raw difference = 0;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &difference))
        overflow();
    return checked(difference);
}

Decimal Decimal::operator-() const
{
    return Decimal(-m_raw);
}

Decimal Decimal::operator*(const Decimal& other) const
{
    Raw product = 0;
    if (__builtin_mul_overflow(m_raw, other.m_raw, &product))
        overflow();
    return checked(sixPlaces(product, kScale));
}

Decimal Decimal::operator/(const Decimal& other) const
{
    Raw numerator = 0;
    if (__builtin_mul_overflow(m_raw, kScale, &numerator))
        overflow();
    return checked(sixPlaces(numerator, other.m_raw));
}

Decimal Decimal::rounded(int places) const
{
    const Raw unit = power10(kPlaces - std::clamp(places, 0, kPlaces));
    return checked(roundedQuotient(m_raw, unit) * unit);
}

Decimal Decimal::truncated(int places) const
{
    const Raw unit = power10(kPlaces - std::clamp(places, 0, kPlaces));
    return Decimal(m_raw / unit * unit);
}

Decimal Decimal::floored(const Decimal& step) const
{
    Raw q = m_raw / step.m_raw;
    if ((m_raw % step.m_raw != 0) && ((m_raw < 0) != (step.m_raw < 0)))
        --q;
    Raw result = 0;
    if (__builtin_mul_overflow(q, step.m_raw, &result))
        overflow();
    return checked(result);
}

void Decimal::digits(int places, QString& whole, QString& fraction) const
{
    places = std::clamp(places, 0, kPlaces);
    unsigned long long wholePart = 0;
    unsigned long long fractionPart = 0;
    if (split(places, wholePart, fractionPart)) {
        // In 64 bits: what nearly every amount takes.
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, wholePart).ptr;
        whole = QString::fromLatin1(buffer, end - buffer);
        fraction.clear();
        if (places > 0) {
            const auto partEnd = std::to_chars(buffer, buffer + sizeof buffer, fractionPart).ptr;
            fraction = QString(places - int(partEnd - buffer), u'0') + QString::fromLatin1(buffer, partEnd - buffer);
        }
        return;
    }
    const Raw value = rounded(places).m_raw;
    const Raw magnitude = value < 0 ? -value : value;
    whole = QString::fromLatin1(digitsOf(magnitude / kScale));
    fraction.clear();
    if (places > 0) {
        const Raw part = magnitude % kScale / power10(kPlaces - places);
        const std::string text = digitsOf(part);
        fraction = QString(places - int(text.size()), u'0') + QString::fromLatin1(text);
    }
}

bool Decimal::split(int places, unsigned long long& whole, unsigned long long& fraction) const
{
    places = std::clamp(places, 0, kPlaces);
    const Raw exact = m_raw < 0 ? -m_raw : m_raw;
    if (exact >= Raw(std::numeric_limits<std::uint64_t>::max() / 2))
        return false;
    const std::uint64_t unit = std::uint64_t(power10(kPlaces - places));
    const auto value = std::uint64_t(exact);
    const std::uint64_t magnitude = (value / unit + (value % unit >= unit - value % unit ? 1 : 0)) * unit;
    whole = magnitude / std::uint64_t(kScale);
    fraction = magnitude % std::uint64_t(kScale) / unit;
    return true;
}

QString Decimal::toPlainText() const
{
    QString whole;
    QString fraction;
    digits(kPlaces, whole, fraction);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = m_raw < 0 ? QStringLiteral("-") : QString();
    text += whole;
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return text;
}

} // namespace report
