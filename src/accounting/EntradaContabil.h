#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The entry rules of the accounting data form, apart from its widgets: the fee cells typed
// like a cash register, the late-payment interest box, the day boxes, and the numbers they
// become in the commands.
namespace contabil {

// The text of a fee cell after a key: a digit is appended with two implied decimals ("0,12"
// and 5 give "1,25"), "." empties it to "0,00", Backspace takes the last digit off, any other
// key leaves it. The result is always "#,##0.00"; a digit beyond thirteen whole digits is
// not taken (the column holds no more).
QString teclaTarifa(const QString& celula, QChar tecla);

// Whether a key press passes into the interest box: digits and Backspace; "." and "," only
// while the text holds no ",". A "." is entered as ",".
std::optional<QChar> teclaJuros(const QString& texto, QChar tecla);
// The interest box after a key is released: more than two characters after the comma (or
// no comma and more than two characters) give the value as "##0.00" (123 -> "123,00",
// "5,257" -> "5,26"); otherwise the text stays.
QString juroAposTecla(const QString& texto);

// The message of a day box that loses the focus, or "" when it passes: not a number gives
// "Os dados não são numéricos!"; with the 1 to 31 range, a value that rounds (half to even)
// outside it gives "O Dia deve ser entre 1 e 31.". An empty box passes.
QString verificaDia(const QString& texto, bool faixaDoMes);

// The revolving days as the record stores them: the text rounded half to even, when it is a
// number from 0 to 255.
std::optional<int> diasRotativo(const QString& texto);

} // namespace contabil
