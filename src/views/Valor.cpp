/*
 * Implements the fixed-point amount. Reading a cell picks a path by the cell's type and yields
 * whole ten-thousandths. Addition and subtraction are checked and raise run-time error 6 on
 * overflow. The grid and report texts round to cents through centavos first, while the export text
 * keeps all four decimals and trims trailing zeros.
 */
#include "views/Valor.h"

#include "platform/error/RunTimeError.h"

#include <cmath>
#include <limits>

namespace visoes {

namespace {

constexpr qint64 kEscala = 10000;

[[noreturn]] void estouro()
{
    throw RunTimeError(6, QStringLiteral("Valor"), QStringLiteral("Overflow"));
}

// "1234.5678" or "-0,5": at most four decimals kept, the rest rounded.
qint64 deTexto(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        throw RunTimeError(13, QStringLiteral("Valor"), QStringLiteral("Type mismatch"));
    // 1234.5678 scales to 12345678. The 9.2e18 bound stays under the qint64 maximum, so the cast
    // cannot overflow, and a NaN fails the negated test too.
    const double escalado = std::round(d * double(kEscala));
    if (!(std::fabs(escalado) < 9.2e18))
        estouro();
    return qint64(escalado);
}

// Whole part and the four decimals of ten-thousandths, zero padded.
QString digitos(qint64 absoluto)
{
    return QString::number(absoluto / kEscala) + QLatin1Char('.')
        + QStringLiteral("%1").arg(absoluto % kEscala, 4, 10, QLatin1Char('0'));
}

} // namespace

Valor Valor::de(const QVariant& celula)
{
    if (celula.isNull())
        return {};
    switch (celula.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong: {
        qint64 resultado = 0;
        // A whole-number cell is in whole units, so it is multiplied by 10000 with an overflow
        // check.
        if (__builtin_mul_overflow(celula.toLongLong(), kEscala, &resultado))
            estouro();
        return Valor(resultado);
    }
    case QMetaType::Double: {
        const double escalado = std::round(celula.toDouble() * double(kEscala));
        if (!(std::fabs(escalado) < 9.2e18))
            estouro();
        return Valor(qint64(escalado));
    }
    // Any other type goes through its text, and text that is not a number raises error 13.
    default: return Valor(deTexto(celula.toString()));
    }
}

Valor Valor::operator+(Valor outro) const
{
    qint64 r = 0;
    if (__builtin_add_overflow(m_v, outro.m_v, &r))
        estouro();
    return Valor(r);
}

Valor Valor::operator-(Valor outro) const
{
    qint64 r = 0;
    if (__builtin_sub_overflow(m_v, outro.m_v, &r))
        estouro();
    return Valor(r);
}

qint64 Valor::centavos() const
{
    // The sign is handled apart because division truncates toward zero. For -12350, m_v/100 gives
    // -123, negated to 123, and the remainder -50 gives 50, which is at least 50, so 124 is
    // returned as -124.
    const qint64 absoluto = m_v < 0 ? -(m_v / 100) + ((-(m_v % 100)) >= 50 ? 1 : 0) : m_v / 100 + (m_v % 100 >= 50 ? 1 : 0);
    return m_v < 0 ? -absoluto : absoluto;
}

QString Valor::grade() const
{
    const qint64 c = centavos();
    const qint64 a = c < 0 ? -c : c;
    QString inteiro = QString::number(a / 100);
    // A dot is inserted every three digits from the right, so 1234567 becomes 1.234.567.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (c < 0 ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',')
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString Valor::exportacao() const
{
    const qint64 a = m_v < 0 ? -m_v : m_v;
    QString texto = digitos(a);
    // 12345000 gives "1234.5000", trimmed to "1234.5". Zero gives "0.0000", trimmed to "0." and
    // then "0"; the point stops the trim before the whole part.
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return (m_v < 0 ? QStringLiteral("-") : QString()) + texto;
}

QString Valor::relatorio() const
{
    const qint64 c = centavos();
    const qint64 a = c < 0 ? -c : c;
    return (c < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString textoGradeValor(const QVariant& celula)
{
    return celula.isNull() ? QString() : Valor::deUnidades(celula.toLongLong()).grade();
}

} // namespace visoes
