#pragma once

#include <QMetaType>
#include <QString>
#include <optional>
#include <stdexcept>
#include <string_view>

// The numbers of a report: exact decimals with six places, held as a 128-bit integer.
// Every amount the database can hold (whole numbers up to 64 bits, money as the cents
// its values are written with) reads exactly, sums of millions of them stay exact, and a
// value or a result beyond what the type holds raises DecimalError instead of wrapping.
namespace report {

class DecimalError : public std::runtime_error {
public:
    explicit DecimalError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class Decimal {
public:
    using Raw = __int128;
    static constexpr int kPlaces = 6;
    static constexpr Raw kScale = 1000000;

    constexpr Decimal() = default;
    static Decimal fromInteger(long long value) { return Decimal(Raw(value) * kScale); }
    // Reads "-1234.5", "1e+20", "  12 " (the point is the decimal separator); places beyond
    // six are rounded half away from zero. nullopt for a text that is no number or whose
    // value is beyond the type's range.
    static std::optional<Decimal> fromText(std::string_view text);
    static std::optional<Decimal> fromText(const QString& text);
    // The shortest decimal that reads back as the double (0.1 is 0.1, not 0.1000000000000000055).
    static std::optional<Decimal> fromDouble(double value);
    // As above, but a value out of range is a DecimalError naming it.
    static Decimal ofDouble(double value);
    // The whole number of cents of an amount as the database writes money, when that is
    // what the double holds exactly (below 4e13); false for any other double.
    static bool centsOf(double value, long long& cents);

    Raw raw() const { return m_raw; }
    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }
    int compare(const Decimal& other) const { return m_raw < other.m_raw ? -1 : (m_raw > other.m_raw ? 1 : 0); }
    bool operator==(const Decimal& other) const { return m_raw == other.m_raw; }
    bool isInteger() const
    {
        // A remainder in 64 bits where the value allows: far quicker than in 128.
        const auto narrow = static_cast<long long>(m_raw);
        return narrow == m_raw ? narrow % static_cast<long long>(kScale) == 0 : m_raw % kScale == 0;
    }
    std::optional<long long> toInteger() const; // nullopt when it has a fraction or exceeds 64 bits
    double toDouble() const;

    // Arithmetic; results beyond the range raise DecimalError. A product or quotient is
    // rounded to the six places, half away from zero, but never onto a tie of fewer places
    // that the exact value is not (it keeps to the exact value's side by a millionth), so
    // that a money format rounds the exact value; division by zero is the caller's to refuse.
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    Decimal operator/(const Decimal& other) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }

    Decimal rounded(int places) const;   // half away from zero, places 0 to 6
    Decimal truncated(int places) const; // towards zero
    Decimal floored(const Decimal& step) const; // the largest multiple of step not above the value

    // The digits of the magnitude rounded to `places` (0 to 6): the whole part and the
    // fraction, without sign or separators.
    void digits(int places, QString& whole, QString& fraction) const;
    // The same in 64 bits, for the common case: false when the whole part does not fit.
    bool split(int places, unsigned long long& whole, unsigned long long& fraction) const;
    // Plain text with a point and no trailing zeros ("-1234.5", "12").
    QString toPlainText() const;

private:
    constexpr explicit Decimal(Raw raw) : m_raw(raw) {}
    static Decimal checked(Raw raw);

    Raw m_raw = 0;
};

} // namespace report

// A number parameter with decimals travels in a QVariant as it was written.
Q_DECLARE_METATYPE(report::Decimal)
