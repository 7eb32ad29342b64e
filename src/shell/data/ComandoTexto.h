#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

// The text side of the connection class: a logical command is a name, a blank and its
// comma-separated literal arguments; a template from FJX_TEMPLATES may hold placeholders
// (#NAME#) that the arguments fill. Nothing here touches the database.

// The arguments of an argument text, in order. A quoted literal (a doubled quote stays
// inside it) or an IN(...) group that begins an argument is not cut at its commas; two
// commas in a row count as one. A literal without its closing quote or an IN group without
// its closing parenthesis refuses the command (run-time error 5).
QStringList fnSepararArgumentos(const QString& sArgumentos);
// The same arguments as views into the text, which must outlive them: a command's few
// arguments are cut without a copy of each.
using ArgumentosDoTexto = QVarLengthArray<QStringView, 8>;
ArgumentosDoTexto fnArgumentosDoTexto(QStringView sArgumentos);

// The template with its placeholders filled, consuming the arguments: the row-limit
// placeholder #NTOP# / #ORNTOP# takes the first argument, each other distinct placeholder
// the next one in the order of its first appearance, and the arguments left over follow the
// text as " a, b". An argument's text is put in as it stands and never read again as a
// placeholder. A placeholder without an argument left fails (run-time error 5). Without an
// argument list (nullptr) the text comes back as it stands when it holds no placeholder.
QString fnAplicarParametros(const QString& sTemplate, QStringList* pArgumentos);
// The same with every argument of the list.
QString fnAplicarParametros(const QString& sTemplate, const ArgumentosDoTexto& argumentos);

// The text is an SQL statement: it holds INSERT, UPDATE, DELETE or SELECT, each followed by
// a blank, outside its string literals.
bool fnEhInstrucaoSQL(const QString& sTexto);

// Oracle's call form of a procedure call: "CALL NAME(args)", "CALL NAME()" without arguments.
QString fnChamadaOracle(const QString& sTexto);
// The same for a prepared command: "{CALL NAME(args)}", and for a text without a blank
// "{CALL NAME(" markers ")}".
QString fnChamadaOraclePreparada(const QString& sTexto, const QString& sMarcadores);

// The number that the leading numeric characters of a text form (0 when there are none):
// "12.5" gives 12.5, "7abc" 7, "abc" 0.
double fnValorNumerico(QStringView sTexto);

// A literal argument as the value of a parameter: trimmed, without its enclosing quotes,
// each doubled quote read as one.
QString fnValorLiteral(QStringView sArgumento);
// The same literal as a view of the argument, before its doubled quotes are read as one:
// whether it holds one goes into *pAspasDobradas. Most literals hold none, and need no copy.
QStringView fnLiteralDoArgumento(QStringView sArgumento, bool* pAspasDobradas);
