/*
 * Chooses each SQL fragment by the dialect that fnTipoBanco reads from the connection string, at
 * every call and with nothing cached between calls. Date helpers write their literals as day-first
 * text through dia and diaHora. The server then reads them back with a matching mask: TO_DATE with
 * DD/MM/YYYY on Oracle, CONVERT style 103 on SQL Server. Every result is plain concatenated text,
 * with the caller's column and value texts spliced in unchanged.
 */
#include "shell/sql/FuncSQL.h"

#include "shell/data/ConfigConexao.h"

namespace {

// These are the dialect codes fnTipoBanco returns. The helpers here test only for kOracle, so
// every other value is treated as SQL Server.
constexpr qint16 kSqlServer = 0;
constexpr qint16 kOracle = 1;

bool oracle(const QString& strConexao)
{
    return fnTipoBanco(strConexao) == kOracle;
}

// Writes only the date part, dropping the time, in the dd/MM/yyyy form that both dialects' masks
// read.
QString dia(const QDateTime& data)
{
    return data.date().toString(QStringLiteral("dd/MM/yyyy"));
}

// HH is the 24-hour clock, which matches Oracle's HH24 and the time that SQL Server's style 103
// accepts.
QString diaHora(const QDateTime& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// These are the Oracle masks. The time part, with its leading blank, is appended only when a time
// is written.
const QString kMascaraOracle = QStringLiteral("DD/MM/YYYY");
const QString kHoraOracle = QStringLiteral(" HH24:MI:SS");

} // namespace

qint16 fnTipoBanco(const QString& strConexao)
{
    // SQLOLEDB is tested first, so a string naming it and an Oracle provider counts as SQL Server;
    // "Provider=OraOLEDB.Oracle" gives 1.
    if (strConexao.contains(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive))
        return kSqlServer;
    if (strConexao.contains(QLatin1String("ORAOLEDB"), Qt::CaseInsensitive)
        || strConexao.contains(QLatin1String("MSDAORA"), Qt::CaseInsensitive))
        return kOracle;
    return kSqlServer;
}

QString fnSufixoBanco(const QString& strConexao)
{
    return oracle(strConexao) ? QStringLiteral("_ORA") : QStringLiteral("_SQL");
}

QString fnPrefixoParametro(const QString& strConexao)
{
    return oracle(strConexao) ? QString() : QStringLiteral("@");
}

QString fnSQLNoLock(const QString& strConexao)
{
    return oracle(strConexao) ? QString() : QStringLiteral(" WITH (NOLOCK) ");
}

QString fnSQLConcatena(const QString& strConexao)
{
    return oracle(strConexao) ? QStringLiteral(" || ") : QStringLiteral(" + ");
}

QString fnSQLDono(const QString& strConexao, const QString& nome)
{
    return oracle(strConexao) ? nome : QStringLiteral("dbo.") + nome;
}

QString fnSQLNulo(const QString& strConexao, const QString& coluna, const QString& valor)
{
    return (oracle(strConexao) ? QStringLiteral("NVL(") : QStringLiteral("ISNULL(")) + coluna + QLatin1Char(',')
        + valor + QLatin1Char(')');
}

QString fnSQLConverteTexto(const QString& strConexao, const QString& coluna)
{
    return oracle(strConexao) ? QStringLiteral(" TO_CHAR(") + coluna + QStringLiteral(") ")
                              : QStringLiteral(" CONVERT(VARCHAR, ") + coluna + QStringLiteral(") ");
}

QString fnSQLMes(const QString& strConexao, const QString& coluna)
{
    return oracle(strConexao) ? QStringLiteral(" TO_NUMBER(TO_CHAR(") + coluna + QStringLiteral(", 'MM')) ")
                              : QStringLiteral(" MONTH(") + coluna + QStringLiteral(") ");
}

QString fnSQLAno(const QString& strConexao, const QString& coluna)
{
    return oracle(strConexao) ? QStringLiteral(" TO_NUMBER(TO_CHAR(") + coluna + QStringLiteral(", 'YYYY')) ")
                              : QStringLiteral(" YEAR(") + coluna + QStringLiteral(") ");
}

// Example with mask "6": SQL Server gives "c & 6 = 6" and Oracle "BITAND(c, 6)  = 6". Each holds
// only when both of the mask's bits are set.
QString fnSQLBitTeste(const QString& strConexao, const QString& coluna, const QString& mascara, bool igual)
{
    const QString op = igual ? QStringLiteral(" = ") : QStringLiteral(" <> ");
    if (oracle(strConexao))
        return QStringLiteral(" BITAND(") + coluna + QStringLiteral(", ") + mascara + QStringLiteral(") ") + op + mascara;
    return coluna + QStringLiteral(" & ") + mascara + op + mascara;
}

// The connection string is not read, so both dialects get the same text.
QString fnSQLEntre(const QString&, const QString& coluna, const QString& valor1, const QString& valor2)
{
    return coluna + QStringLiteral(" BETWEEN ") + fnAspas(valor1) + QStringLiteral(" AND ") + fnAspas(valor2);
}

QString fnSQLCondicaoData(const QString& strConexao, const QString& coluna, const QDateTime& data,
                          const QString& operador, bool comHora)
{
    // Example with the time: Oracle gets "c >= TO_DATE('dd/MM/yyyy HH:mm:ss', 'DD/MM/YYYY
    // HH24:MI:SS')" and SQL Server "c >= CONVERT(DATETIME, '...', 103)", where style 103 reads the
    // day first.
    const QString literal = comHora ? diaHora(data) : dia(data);
    if (oracle(strConexao))
        return coluna + QLatin1Char(' ') + operador + QStringLiteral(" TO_DATE('") + literal + QStringLiteral("', '")
            + kMascaraOracle + (comHora ? kHoraOracle : QString()) + QStringLiteral("')");
    return coluna + QLatin1Char(' ') + operador + QStringLiteral(" CONVERT(DATETIME, '") + literal
        + QStringLiteral("', 103)");
}

QString fnSQLDataTexto(const QString& strConexao, const QString& coluna, bool comHora)
{
    if (oracle(strConexao))
        return QStringLiteral(" TO_CHAR(") + coluna + QStringLiteral(", '") + kMascaraOracle
            + (comHora ? kHoraOracle : QString()) + QStringLiteral("') ");
    // Without the time, CHAR(10) holds exactly the ten characters dd/mm/yyyy of style 103.
    if (!comHora)
        return QStringLiteral(" CONVERT(CHAR(10), ") + coluna + QStringLiteral(", 103) ");
    // Style 103 alone gives the day without its time; the time of day comes from style 108
    // (hh:mi:ss), so both dialects show "DD/MM/YYYY HH:MM:SS".
    return QStringLiteral(" CONVERT(CHAR(10), ") + coluna + QStringLiteral(", 103) + ' ' + CONVERT(CHAR(8), ")
        + coluna + QStringLiteral(", 108) ");
}

QString fnSQLEntreDatas(const QString& strConexao, const QString& coluna, const QDateTime& data1,
                        const QDateTime& data2, bool comHora)
{
    // Only the day of each date counts. With the time flag both dialects cover the whole of
    // both days; without it SQL Server still runs to the end of the second day while Oracle
    // stops at its start (TO_DATE reads a bare day as midnight).
    const QString inicio = dia(data1) + (comHora ? QStringLiteral(" 00:00:00") : QString());
    if (oracle(strConexao)) {
        const QString fim = dia(data2) + (comHora ? QStringLiteral(" 23:59:59") : QString());
        // The Oracle mask always carries the time, bare days included.
        const QString mascara = kMascaraOracle + kHoraOracle;
        return coluna + QStringLiteral(" BETWEEN TO_DATE('") + inicio + QStringLiteral("', '") + mascara
            + QStringLiteral("')") + QStringLiteral("     AND TO_DATE('") + fim + QStringLiteral("', '") + mascara
            + QStringLiteral("')");
    }
    // SQL Server's DATETIME keeps time in steps of about 3 ms, so .997 is the last instant of the
    // day; .999 would round up to the next midnight.
    const QString fim = dia(data2) + QStringLiteral(" 23:59:59.997");
    return coluna + QStringLiteral(" BETWEEN CONVERT(DATETIME, '") + inicio + QStringLiteral("', 103)")
        + QStringLiteral("     AND CONVERT(DATETIME, '") + fim + QStringLiteral("', 103)");
}
