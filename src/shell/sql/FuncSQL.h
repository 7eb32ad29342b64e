#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The pieces of SQL text that differ between the two database dialects. Forms never test the
// dialect themselves: they ask for the fragment and splice it into their text. Every helper
// takes the connection string of the base the text will run on and decides the dialect from
// it at each call, so a database switch changes the fragments at once. Column, value and
// name arguments are SQL text spliced in as they stand (no trimming, no quoting).

// 0 = SQL Server, 1 = Oracle. "SQLOLEDB" anywhere (any case) wins; then "ORAOLEDB" or
// "MSDAORA" mean Oracle; anything else, the empty string included, is SQL Server.
qint16 fnTipoBanco(const QString& strConexao);

// Dialect suffix of report file names: "_SQL" / "_ORA".
QString fnSufixoBanco(const QString& strConexao);
// Prefix of report parameter names: "@" / "".
QString fnPrefixoParametro(const QString& strConexao);
// Lock hint spliced between a table name and the next word: " WITH (NOLOCK) " / "".
QString fnSQLNoLock(const QString& strConexao);
// Text concatenation operator: " + " / " || ".
QString fnSQLConcatena(const QString& strConexao);
// Owner-qualified object name: "dbo." + name / name.
QString fnSQLDono(const QString& strConexao, const QString& nome);
// Null substitution: ISNULL(c,v) / NVL(c,v).
QString fnSQLNulo(const QString& strConexao, const QString& coluna, const QString& valor);
QString fnSQLConverteTexto(const QString& strConexao, const QString& coluna);
QString fnSQLMes(const QString& strConexao, const QString& coluna);
QString fnSQLAno(const QString& strConexao, const QString& coluna);
// True when all the bits of the mask (a decimal number as text) are set in the column
// (igual True) or not all of them (igual False).
QString fnSQLBitTeste(const QString& strConexao, const QString& coluna, const QString& mascara, bool igual);
// Text range: both bounds are quoted literals (fnAspas), whatever they hold.
QString fnSQLEntre(const QString& strConexao, const QString& coluna, const QString& valor1, const QString& valor2);
// Column compared with a date literal by the given operator; with or without the time of day.
QString fnSQLCondicaoData(const QString& strConexao, const QString& coluna, const QDateTime& data,
                          const QString& operador, bool comHora);
// The column as text "DD/MM/YYYY", or "DD/MM/YYYY HH:MM:SS" with the time.
QString fnSQLDataTexto(const QString& strConexao, const QString& coluna, bool comHora);
// The column between two days; only the day of each date counts (see the .cpp for the bounds).
QString fnSQLEntreDatas(const QString& strConexao, const QString& coluna, const QDateTime& data1,
                        const QDateTime& data2, bool comHora);
