#include "platform/report/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::string whole;
    std::string fraction;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        whole += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            fraction += text[i++];
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            negativeExponent = text[i++] == '-';
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return std::nullopt;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            exponent = exponent * 10 + (text[i++] - '0');
            if (exponent > 1000)
                return std::nullopt;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    skipBlanks();
    if (i != text.size())
        return std::nullopt;
    // Move the point by the exponent, then keep six places and round by the seventh.
    std::string digits = whole + fraction;
    long point = long(whole.size()) + exponent;
    if (point < 0) {
        digits.insert(0, std::size_t(-point), '0');
        point = 0;
    }
    if (point > long(digits.size()))
        digits.append(std::size_t(point - long(digits.size())), '0');
    const std::string intPart = digits.substr(0, std::size_t(point));
    std::string fracPart = digits.substr(std::size_t(point));
    const bool roundUp = fracPart.size() > std::size_t(kPlaces) && fracPart[std::size_t(kPlaces)] >= '5';
    fracPart.resize(std::size_t(kPlaces), '0');
    Raw raw = 0;
    for (const char c : intPart) {
        if (raw > (kLimit - 9) / 10)
            return std::nullopt;
        raw = raw * 10 + (c - '0');
    }
    if (raw > kLimit / kScale)
        return std::nullopt;
    raw *= kScale;
    raw += Raw(std::stoll(fracPart)) + (roundUp ? 1 : 0);
    if (raw > kLimit)
        return std::nullopt;
    return Decimal(negative ? -raw : raw);
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return fromText(std::string_view(buffer, std::size_t(result.ptr - buffer)));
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
    return checked(roundedQuotient(product, kScale));
}

Decimal Decimal::operator/(const Decimal& other) const
{
    Raw numerator = 0;
    if (__builtin_mul_overflow(m_raw, kScale, &numerator))
        overflow();
    return checked(roundedQuotient(numerator, other.m_raw));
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
