#pragma once

#include <QString>

// The size of the difference between two amounts, to the cent, as SQL text that both
// dialects read alike: "ROUND(ABS(a - b), 2)".
//
// The database keeps an amount as a floating number rounded to the cent where it is
// written, and the difference of two such numbers misses its whole number of cents by a
// hair (2,47 - 1,47 is 1,0000000000000002; 0,08 - 0,07 is 0,009999999999999995). A
// difference compared with a bound or with zero is therefore rounded to the cent first, so
// that a difference of exactly the bound meets it and amounts equal to the cent differ by 0.
inline QString fnSQLDiferencaCentavos(const QString& valor1, const QString& valor2)
{
    return QStringLiteral("ROUND(ABS(") + valor1 + QStringLiteral(" - ") + valor2 + QStringLiteral("), 2)");
}
