#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// The conversions of numbers and dates to and from text under the Brazilian Portuguese
// regional settings the program is made for: decimal comma, "." between thousands, dates
// day first as dd/mm/yyyy, 24-hour times, Portuguese month and weekday names. They do not
// depend on the machine's locale, so the program writes the same texts everywhere.
namespace regional {

// Rounds to the given number of decimals, a half away from zero (2,5 -> 3; -2,5 -> -3).
double arredonda(double valor, int decimais = 0);

// Formats a number with a pattern in the classic Format notation, whatever the locale:
// "0" a digit always shown, "#" a digit shown when significant, "." the decimal point and
// "," digit grouping (both written with the regional marks: "#,##0.00" gives 1.234,50),
// "%" percent, text in double quotes or after "\" and any other character stand as they
// are; up to three sections separated by ";" for positive, negative and zero (exactly 0)
// values. A negative that rounds to nothing shows as the same amount above zero, without
// its sign or its negative section ("0,00", not "-0,00" or "(0,00)"). An empty pattern
// gives textoNumero.
QString formatNumber(double valor, const QString& padrao);

// The same for a pattern written in the regional notation of display formats, where "."
// groups thousands and "," separates the decimals: "#.##0,00", "0,00", "\"R$ \"#.##0,00",
// "#.##0,00;(#.##0,00)".
QString formatNumberLocal(double valor, const QString& padrao);

// The plain text of a number (the default conversion): decimal comma, no grouping, up to
// 15 significant digits, no trailing zeros ("1234,5", "-0,25", "1E+16").
QString textoNumero(double valor);

// The regional currency form: symbol, grouping, two decimals ("R$ 1.234,50", "-R$ 0,10").
QString moeda(double valor);

// Month names from a fixed table, 1 to 12: "janeiro" / "jan".
QString nomeMes(int mes, bool abreviado = false);
// Weekday names, 1 = Sunday to 7 = Saturday: "domingo" / "dom".
QString nomeDiaSemana(int dia, bool abreviado = false);

// Formats a date with a pattern in the classic Format notation, letters in any case:
// d dd ddd dddd, m mm mmm mmmm (minutes right after an hour), yy yyyy, h hh, n nn (minutes),
// s ss, w (weekday, 1 = Sunday), ww (week of the year: weeks begin on Sunday and the first
// one holds the first of January), q (quarter); AM/PM, am/pm, A/P, a/p and AMPM give the
// twelve-hour clock and its mark written in the pattern's case; "/" and ":" are the
// regional separators; text in double quotes stands as it is.
// "dd/mm/yyyy", "DD/MM/YYYY HH:MM:SS", "ddmmyyyy", "mmm/yyyy", "hh:mm AM/PM".
QString formatDate(const QDateTime& data, const QString& padrao);
QString formatDate(const QDate& data, const QString& padrao);
// The commands' day, "dd/mm/yyyy", or with its time "dd/mm/yyyy hh:mm:ss", as formatDate
// writes it, put into `texto` (room for 19 characters) without a text of its own: a run
// writes one for every item. The number of characters written; 0, and nothing written, for
// a date that formatDate writes otherwise (an invalid date or time, a year not of four
// digits).
int escreveDiaDoComando(const QDateTime& data, bool comHora, char* texto);

// The regional short date "dd/mm/yyyy".
QString dataCurta(const QDate& data);
// The regional general date: the short date, then " hh:mm:ss" when the time is not midnight.
QString dataGeral(const QDateTime& data);

// A value in its default text form: Null gives "", dates the general date, numbers their
// plain text, booleans "Verdadeiro"/"Falso", texts as they are.
QString textoValor(const QVariant& valor);

// Whether a text is a number by the regional settings: blanks around, a sign before or
// after, the currency symbol, "." groupings anywhere in the integer part, one decimal
// comma, an exponent, or a negative in parentheses. The empty text is not a number.
bool ehNumerico(const QString& texto);
// The number such a text stands for; nothing when it is not a number.
std::optional<double> paraNumero(const QString& texto);

// An amount as a user types it in the regional form: blanks around, an optional sign, the
// whole part plain ("2000") or grouped by points in threes ("2.000"), then optionally a
// comma and the decimals ("1.000,50"). Gives its exact decimal text with a point, without
// grouping or leading zeros ("1000.50", "2000", "-1.5"), as SQL and formulas write a
// number; nothing for any other text ("1.5", "2,000.50", "1.00", "R$ 5", "").
std::optional<QString> valorDecimal(const QString& texto);

// The leading number of a text: blanks are skipped anywhere, the point is the decimal
// separator, an exponent (E or D) is read, and the first other character, a comma too,
// ends the number; "&H" and "&O" read hexadecimal and octal. No number gives 0.
// Hexadecimal and octal numbers are whole numbers of 16 bits while their value fits in 16
// bits, else of 32 bits, the top bit giving the sign: "&HFFFF" is -1, "&H10000" is 65536,
// "&HFFFFFFFF" is -1 again; a value beyond 32 bits stands as it is.
double numeroInicial(const QString& texto);

// Blanks (spaces) taken off both ends, the left or the right end; tabs and line breaks
// stay, as the language's Trim, LTrim and RTrim leave them.
QString apara(const QString& texto);
QString aparaEsquerda(const QString& texto);
QString aparaDireita(const QString& texto);

// Whether a text is a date by the regional settings (day first: "d/m/yyyy", "dd-mm-yy",
// or year first as the database writes them: "yyyy-mm-dd"; optionally followed by a time
// "hh:mm" or "hh:mm:ss", after a blank or a "T"; or a time alone).
bool ehData(const QString& texto);
std::optional<QDateTime> paraData(const QString& texto);

} // namespace regional
