/*
 * Checks the dialect fragment functions as plain text, without a database. fnTipoBanco must choose
 * the dialect from the connection string's provider. Each fragment must give one exact string for
 * an SQL Server connection string and another for an Oracle one. Dates are written as DD/MM/YYYY:
 * through CONVERT style 103 on SQL Server and through TO_DATE on Oracle.
 */
#include "shell/sql/FuncSQL.h"

#include <gtest/gtest.h>

namespace {

const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
// Only the provider part makes this string Oracle. A Data Source alone decides nothing, as the
// last provider case shows with "ora".
const QString kOra = QStringLiteral("Provider=OraOLEDB.Oracle;Data Source=conc;User ID=u");

QDateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    // The time parts default to zero, so at(2024, 3, 5) is midnight.
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

} // namespace

TEST(FuncSQL, DialectIsDecidedFromTheProviderName)
{
    const struct {
        const char* conexao;
        // 1 is expected for the Oracle providers and 0 for every other string, including an empty
        // one.
        qint16 tipo;
    } cases[] = {
        {"Provider=OraOLEDB.Oracle;Data Source=x", 1},
        {"Provider=MSDAORA.1;Data Source=x", 1},
        {"provider=oraoledb.oracle", 1},
        {"Provider=SQLOLEDB.1;Data Source=x", 0},
        {"Provider=MSDASQL.1;DSN=x", 0},
        {"", 0},
        {"Provider=MSDAORA.1;Extended Properties=sqloledb", 0}, // SQL Server wins wherever it is named
        {"Data Source=ora;Initial Catalog=x", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnTipoBanco(QString::fromLatin1(c.conexao)), c.tipo) << c.conexao;
}

TEST(FuncSQL, FragmentsOfBothDialects)
{
    const struct {
        QString sqlServer;
        QString oracle;
        // Each fragment gets only the connection string; the lambdas fix its other arguments.
        QString (*fragment)(const QString&);
    } cases[] = {
        {"_SQL", "_ORA", fnSufixoBanco},
        {"@", "", fnPrefixoParametro},
        {" WITH (NOLOCK) ", "", fnSQLNoLock},
        {" + ", " || ", fnSQLConcatena},
        {"dbo.CNC_LOJA", "CNC_LOJA", [](const QString& c) { return fnSQLDono(c, "CNC_LOJA"); }},
        {"ISNULL(a.Valor,0)", "NVL(a.Valor,0)", [](const QString& c) { return fnSQLNulo(c, "a.Valor", "0"); }},
        {" CONVERT(VARCHAR,  x ) ", " TO_CHAR( x ) ", [](const QString& c) { return fnSQLConverteTexto(c, " x "); }},
        {" MONTH(d) ", " TO_NUMBER(TO_CHAR(d, 'MM')) ", [](const QString& c) { return fnSQLMes(c, "d"); }},
        {" YEAR(d) ", " TO_NUMBER(TO_CHAR(d, 'YYYY')) ", [](const QString& c) { return fnSQLAno(c, "d"); }},
        {"st & 4 <> 4", " BITAND(st, 4)  <> 4", [](const QString& c) { return fnSQLBitTeste(c, "st", "4", false); }},
        {"st & 6 = 6", " BITAND(st, 6)  = 6", [](const QString& c) { return fnSQLBitTeste(c, "st", "6", true); }},
        {"n BETWEEN 'a''b' AND 'z'''", "n BETWEEN 'a''b' AND 'z'''", [](const QString& c) { return fnSQLEntre(c, "n", "a'b", "z'"); }},
        {"d >= CONVERT(DATETIME, '05/03/2024', 103)", "d >= TO_DATE('05/03/2024', 'DD/MM/YYYY')",
         [](const QString& c) { return fnSQLCondicaoData(c, "d", at(2024, 3, 5, 14, 7, 9), ">=", false); }},
        {"d < CONVERT(DATETIME, '05/03/2024 14:07:09', 103)", "d < TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS')",
         [](const QString& c) { return fnSQLCondicaoData(c, "d", at(2024, 3, 5, 14, 7, 9), "<", true); }},
        {" CONVERT(CHAR(10), d, 103) ", " TO_CHAR(d, 'DD/MM/YYYY') ", [](const QString& c) { return fnSQLDataTexto(c, "d", false); }},
        {" CONVERT(CHAR(10), d, 103) + ' ' + CONVERT(CHAR(8), d, 108) ", " TO_CHAR(d, 'DD/MM/YYYY HH24:MI:SS') ",
         [](const QString& c) { return fnSQLDataTexto(c, "d", true); }},
        {"d BETWEEN CONVERT(DATETIME, '01/02/2024 00:00:00', 103)     AND CONVERT(DATETIME, '29/02/2024 23:59:59.997', 103)",
         "d BETWEEN TO_DATE('01/02/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('29/02/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')",
         [](const QString& c) { return fnSQLEntreDatas(c, "d", at(2024, 2, 1, 10), at(2024, 2, 29, 8), true); }},
        {"d BETWEEN CONVERT(DATETIME, '01/02/2024', 103)     AND CONVERT(DATETIME, '29/02/2024 23:59:59.997', 103)",
         "d BETWEEN TO_DATE('01/02/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('29/02/2024', 'DD/MM/YYYY HH24:MI:SS')",
         [](const QString& c) { return fnSQLEntreDatas(c, "d", at(2024, 2, 1, 10), at(2024, 2, 29, 8), false); }},
    };
    // The cases record several rules. A quote in a bound is doubled ("a'b" becomes 'a''b'). With
    // the time flag, a range starts at 00:00:00 and ends at 23:59:59.997 on SQL Server but
    // 23:59:59 on Oracle, whatever hours the dates held. Without the flag, Oracle's end is the
    // bare date, which is midnight.
    for (const auto& c : cases) {
        EXPECT_EQ(c.fragment(kSql), c.sqlServer);
        EXPECT_EQ(c.fragment(kOra), c.oracle);
    }
}
