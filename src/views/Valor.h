#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// The amounts of the management views: fixed point with four decimals, held as a 64-bit
// whole number of ten-thousandths, so that sums and running balances over any number of
// rows keep every cent. A database value becomes an amount when it is read (a floating sum
// rounded to the nearest ten-thousandth), Null reading as 0; a value beyond what 64 bits
// of ten-thousandths hold is refused with run-time error 6 (overflow), as are sums that
// would pass it.
namespace visoes {

class Valor {
public:
    constexpr Valor() = default;
    static constexpr Valor deUnidades(qint64 dezMilesimos) { return Valor(dezMilesimos); }
    // A database cell: Null, a whole number, a floating number or a decimal text.
    static Valor de(const QVariant& celula);

    constexpr qint64 unidades() const { return m_v; }
    bool zeroOuNegativo() const { return m_v <= 0; }

    Valor operator+(Valor outro) const;
    Valor operator-(Valor outro) const;
    Valor& operator+=(Valor outro) { return *this = *this + outro; }
    friend constexpr bool operator==(Valor a, Valor b) { return a.m_v == b.m_v; }

    // Rounded to cents, a half away from zero, as the grid shows it: "1.234,50", "-0,10".
    QString grade() const;
    // The plain text of an export: decimal comma, no grouping, no trailing zeros
    // ("1234,5", "0", "-0,0001").
    QString exportacao() const;
    // A report parameter: two decimals, "." for the point, no grouping ("1234.50", "-0.10").
    QString relatorio() const;

private:
    constexpr explicit Valor(qint64 v) : m_v(v) {}
    // Whole cents, a half away from zero.
    qint64 centavos() const;

    qint64 m_v = 0;
};

// A grid cell of an amount column (its ten-thousandths as a whole number), as the grid
// shows it; "" for Null.
QString textoGradeValor(const QVariant& celula);

} // namespace visoes
