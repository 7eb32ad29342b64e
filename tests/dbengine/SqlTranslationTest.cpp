// Every dialect fragment the client writes, spliced into a query and run through a real
// session on a real database file in each dialect; the rows tell whether the fragment kept
// its meaning.

#include "EngineFixture.h"

#include "dbengine/dialect/Dialect.h"

#include <gtest/gtest.h>

using namespace dbengine;

namespace {

// Short aliases so the case tables below stay readable; every dialect other than SS uses the
// Oracle session slot.
constexpr Dialect SS = Dialect::SqlServer;
constexpr Dialect ORA = Dialect::Oracle;

// One row of a case table: the query is run as written in its dialect, and its first column is
// compared with the expected values after both are rendered by show.
struct Case {
    Dialect dialect;
    const char* sql;
    QVariantList expected; // first column of every row
};

// Renders a value as text so that EXPECT_EQ compares strings. Date-times get a fixed format with
// seconds, which lets a case write "2024-02-01 00:00:00" as its expected value. Every other type
// goes through toString, so an expected int 2 and a returned text "2" render alike: the type of a
// result is not checked.
std::string show(const QVariant& v)
{
    if (v.isNull())
        return "NULL";
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    return v.toString().toStdString();
}

// Joins the rendered values: a size above 1 means something follows "[", so a separator is due.
// For example {2, 3} becomes "[2, 3]" and an empty list becomes "[]".
std::string show(const QVariantList& values)
{
    std::string out = "[";
    for (const QVariant& v : values)
        out += (out.size() > 1 ? ", " : "") + show(v);
    return out + "]";
}

// Rows whose dates sit at the edges of a day.
class SqlTranslationTest : public EngineFixture {
protected:
    // The base SetUp runs first so the database exists before the table is created. The rows sit
    // one second either side of midnight on consecutive days, Parc is 0 only in row 2, Obs is NULL
    // in rows 1 and 3, and 'O''Neil' stores a single quote.
    void SetUp() override
    {
        EngineFixture::SetUp();
        exec(QStringLiteral(R"(
            CREATE TABLE Movto (Id INTEGER PRIMARY KEY, Nome VARCHAR(20), Data DATETIME, Flags INTEGER,
                                Valor REAL, Parc INTEGER, Parcs INTEGER, Obs VARCHAR(10));
            INSERT INTO Movto VALUES (1, 'Ana',     '2024-01-31 23:59:59', 5, 10.5, 2, 3, NULL);
            INSERT INTO Movto VALUES (2, 'Bia',     '2024-02-01 00:00:00', 4, 20.0, 0, 1, 'x');
            INSERT INTO Movto VALUES (3, 'O''Neil', '2024-02-01 23:59:59', 1, 0.5,  1, 1, NULL);
            INSERT INTO Movto VALUES (4, 'Duda',    '2024-02-02 00:00:00', 6, -3.0, 1, 2, 'y');
        )"));
    }

    // Runs the query through the cached session of its dialect and keeps column 0 of each row in
    // order. A statement that returns no row set yields an empty list, which renders as "[]".
    // Errors from execute are not caught here; callers catch EngineError.
    QVariantList column(const QString& sql, Dialect dialect)
    {
        const Outcome outcome = session(dialect)->execute(sql);
        QVariantList values;
        if (outcome.rows)
            for (int r = 0; r < outcome.rows->rowCount(); ++r)
                values.push_back(outcome.rows->value(r, 0));
        return values;
    }

    // Each case gets its own trace with the dialect, the query and its translation, so a failure
    // shows what the engine actually ran.
    void runTable(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            const QString sql = QString::fromUtf8(c.sql);
            SCOPED_TRACE(std::string(dialectName(c.dialect)) + ": " + sql.toStdString() + "\n  -> "
                         + translateSql(sql, c.dialect).sql.toStdString());
            // Catching here turns an engine error into one failed case, so the remaining cases in
            // the table still run.
            try {
                EXPECT_EQ(show(column(sql, c.dialect)), show(c.expected));
            } catch (const EngineError& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }

    // Opens a session lazily, at most once per dialect per fixture instance, and keeps it for the
    // later cases of the same test.
    std::shared_ptr<Session> session(Dialect dialect)
    {
        auto& s = dialect == SS ? m_sqlServer : m_oracle;
        if (!s)
            s = openSession(dialect);
        return s;
    }

private:
    // Empty until the first query in that dialect.
    std::shared_ptr<Session> m_sqlServer;
    std::shared_ptr<Session> m_oracle;
};

// The rows (Movto, Data):
//   1 2024-01-31 23:59:59   2 2024-02-01 00:00:00   3 2024-02-01 23:59:59   4 2024-02-02 00:00:00

TEST_F(SqlTranslationTest, SqlServerDateFragmentsKeepTheDaysEdges)
{
    // Style 103 reads dd/mm/yyyy, so '01/02/2024' is 1 February. For example BETWEEN '31/01/2024'
    // AND '01/02/2024' yields rows 1 and 2: row 1 (31 Jan 23:59:59) lies inside, row 2 sits
    // exactly on the inclusive upper bound at midnight, and row 3 is later that day. For the same
    // reason Data = '01/02/2024' matches only row 2.
    runTable({
        // a whole day with the time flag, and without it (the end still runs to the day's end)
        {SS, "SELECT Id FROM Movto WHERE Data BETWEEN CONVERT(DATETIME, '01/02/2024 00:00:00', 103)"
             "     AND CONVERT(DATETIME, '01/02/2024 23:59:59.997', 103) ORDER BY Id", {2, 3}},
        {SS, "SELECT Id FROM Movto WHERE Data BETWEEN CONVERT(DATETIME, '31/01/2024', 103)"
             "     AND CONVERT(DATETIME, '01/02/2024 23:59:59.997', 103) ORDER BY Id", {1, 2, 3}},
        // a condition against one date, with and without the time
        {SS, "SELECT Id FROM Movto WHERE Data >= CONVERT(DATETIME, '01/02/2024', 103) ORDER BY Id", {2, 3, 4}},
        {SS, "SELECT Id FROM Movto WHERE Data < CONVERT(DATETIME, '01/02/2024 23:59:59', 103) ORDER BY Id", {1, 2}},
        // the date as text, compared with a typed date
        {SS, "SELECT Id FROM Movto WHERE  CONVERT(CHAR(10), Data, 103)  = '01/02/2024' ORDER BY Id", {2, 3}},
        {SS, "SELECT  CONVERT(CHAR(10), Data, 103)  FROM Movto WHERE Id = 1", {"31/01/2024"}},
        {SS, "SELECT  CONVERT(CHAR(23), Data, 103)  FROM Movto WHERE Id = 1", {"31/01/2024             "}},
        {SS, "SELECT  CONVERT(CHAR(10), Data, 103) + ' ' + CONVERT(CHAR(8), Data, 108)  FROM Movto WHERE Id = 3",
         {"01/02/2024 23:59:59"}},
        {SS, "SELECT CONVERT(VARCHAR, Data, 120) FROM Movto WHERE Id = 3", {"2024-02-01 23:59:59"}},
        {SS, "SELECT CONVERT(VARCHAR,Data,113) FROM Movto WHERE Id = 3", {"01 Feb 2024 23:59:59:000"}},
        {SS, "SELECT CONVERT(DATETIME, '2024-02-01T10:00:00') ", {"2024-02-01 10:00:00"}},
        {SS, "SELECT CAST('01/02/2024' AS DATETIME)", {"2024-02-01 00:00:00"}},
        // month and year
        {SS, "SELECT Id FROM Movto WHERE  MONTH(Data)  = 2 AND  YEAR(Data)  = 2024 ORDER BY Id", {2, 3, 4}},
        {SS, "SELECT DAY(Data) FROM Movto WHERE Id = 1", {31}},
        // bare day literals beside a date column compare as dates
        {SS, "SELECT Id FROM Movto WHERE Data >= '01/02/2024' ORDER BY Id", {2, 3, 4}},
        {SS, "SELECT Id FROM Movto WHERE Data = '01/02/2024'", {2}},
        {SS, "SELECT Id FROM Movto WHERE '01/02/2024 23:59:59' = Data", {3}},
        {SS, "SELECT Id FROM Movto WHERE Data BETWEEN '31/01/2024' AND '01/02/2024' ORDER BY Id", {1, 2}},
        {SS, "SELECT Id FROM Movto WHERE Data IN ('01/02/2024', '02/02/2024') ORDER BY Id", {2, 4}},
        // ... but beside a text they stay texts
        {SS, "SELECT Id FROM Movto WHERE CONVERT(CHAR(10), Data, 103) IN ('01/02/2024') ORDER BY Id", {2, 3}},
        {SS, "SELECT '01/02/2024'", {"01/02/2024"}},
        {SS, "SELECT Id FROM Movto WHERE Data >= DATEADD(day, 1, '2024-01-31 23:59:59') ORDER BY Id", {3, 4}},
    });
}

// TO_DATE without a time gives midnight, so the second range stops at the start of 1 February: row
// 2 at 00:00:00 is kept and row 3 at 23:59:59 is not.
TEST_F(SqlTranslationTest, OracleDateFragmentsKeepTheDaysEdges)
{
    runTable({
        {ORA, "SELECT Id FROM Movto WHERE Data BETWEEN TO_DATE('01/02/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')"
              "     AND TO_DATE('01/02/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS') ORDER BY Id", {2, 3}},
        // without the time flag the range ends at the start of its last day
        {ORA, "SELECT Id FROM Movto WHERE Data BETWEEN TO_DATE('31/01/2024', 'DD/MM/YYYY HH24:MI:SS')"
              "     AND TO_DATE('01/02/2024', 'DD/MM/YYYY HH24:MI:SS') ORDER BY Id", {1, 2}},
        {ORA, "SELECT Id FROM Movto WHERE Data >= TO_DATE('01/02/2024', 'DD/MM/YYYY') ORDER BY Id", {2, 3, 4}},
        {ORA, "SELECT Id FROM Movto WHERE Data < TO_DATE('01/02/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS') ORDER BY Id", {1, 2}},
    });
}

// TO_CHAR(Data, 'MM') is "01" only for row 1, so only row 1 matches the month 1 test. TO_CHAR(0.5)
// is expected as ".5", with no leading zero.
TEST_F(SqlTranslationTest, OracleDateTextsAndParts)
{
    runTable({
        {ORA, "SELECT Id FROM Movto WHERE  TO_CHAR(Data, 'DD/MM/YYYY')  = '01/02/2024' ORDER BY Id", {2, 3}},
        {ORA, "SELECT  TO_CHAR(Data, 'DD/MM/YYYY HH24:MI:SS')  FROM Movto WHERE Id = 3", {"01/02/2024 23:59:59"}},
        {ORA, "SELECT Id FROM Movto WHERE  TO_NUMBER(TO_CHAR(Data, 'MM'))  = 1", {1}},
        {ORA, "SELECT  TO_NUMBER(TO_CHAR(Data, 'YYYY'))  FROM Movto WHERE Id = 4", {2024}},
        {ORA, "SELECT Id FROM Movto WHERE Data = '01/02/2024'", {2}},
        {ORA, "SELECT TO_CHAR(Data, 'DD-Mon-YY') FROM Movto WHERE Id = 4", {"02-Feb-24"}},
        {ORA, "SELECT TO_DATE('2024-02-01', 'YYYY-MM-DD') FROM DUAL", {"2024-02-01 00:00:00"}},
    });
}

// The CASE with Flags > 4 yields Data for rows 1 (flags 5) and 4 (flags 6), and the date text for
// rows 2 and 3. Row 1's 31 Jan 23:59:59 is below 1 Feb and drops out; rows 2, 3 and 4 remain.
// SUBSTRING from position 2 for 19 characters drops the "x" and leaves "01/02/2024 23:59:59",
// which is row 3. In the Data + 1 case, row 1 becomes 1 Feb 23:59:59, is cut to the text
// "01/02/2024", and is then compared as 1 Feb midnight, which lies above 31 Jan 23:59:59. In the
// Data-beside-Nome cases, both results agree with comparing the stored texts: each stored date
// begins with a digit and each name with a letter.
TEST_F(SqlTranslationTest, DateTextsWrappedInParenthesesCaseOrFunctionsCompareAsDates)
{
    runTable({
        {SS, "SELECT Id FROM Movto WHERE (Data) >= ('01/02/2024') ORDER BY Id", {2, 3, 4}},
        {ORA, "SELECT Id FROM Movto WHERE (Data) >= ('01/02/2024') ORDER BY Id", {2, 3, 4}},
        {SS, "SELECT Id FROM Movto WHERE ((Data)) BETWEEN ('31/01/2024') AND (('01/02/2024')) ORDER BY Id", {1, 2}},
        {ORA, "SELECT Id FROM Movto WHERE ((Data)) NOT BETWEEN ('31/01/2024') AND (('01/02/2024')) ORDER BY Id", {3, 4}},
        {SS, "SELECT Id FROM Movto WHERE (Data) IN (('01/02/2024'), '02/02/2024') ORDER BY Id", {2, 4}},
        {ORA, "SELECT Id FROM Movto WHERE ('02/02/2024') = Data", {4}},
        // CASE on either side: its literal results are dates beside a date, and a CASE with
        // a date result makes its other results dates
        {SS, "SELECT Id FROM Movto WHERE Data >= CASE WHEN Id > 0 THEN '01/02/2024' ELSE '02/02/2024' END ORDER BY Id",
         {2, 3, 4}},
        {ORA, "SELECT Id FROM Movto WHERE Data >= (CASE WHEN Id > 0 THEN '01/02/2024' END) ORDER BY Id", {2, 3, 4}},
        {SS, "SELECT Id FROM Movto WHERE CASE WHEN Flags > 4 THEN Data ELSE '01/02/2024' END >= '01/02/2024' ORDER BY Id",
         {2, 3, 4}},
        {ORA, "SELECT Id FROM Movto WHERE (CASE WHEN Flags > 4 THEN Data ELSE '01/02/2024' END) >= '01/02/2024' ORDER BY Id",
         {2, 3, 4}},
        // functions around the text: converted where they run, as the servers convert them
        {SS, "SELECT Id FROM Movto WHERE Data = ISNULL(NULL, '01/02/2024')", {2}},
        {ORA, "SELECT Id FROM Movto WHERE Data = NVL(NULL, ('01/02/2024'))", {2}},
        {SS, "SELECT Id FROM Movto WHERE Data >= LTRIM('  01/02/2024') ORDER BY Id", {2, 3, 4}},
        {ORA, "SELECT Id FROM Movto WHERE Data >= LTRIM('  01/02/2024') ORDER BY Id", {2, 3, 4}},
        {SS, "SELECT Id FROM Movto WHERE SUBSTRING('x01/02/2024 23:59:59', 2, 19) = (Data)", {3}},
        {ORA, "SELECT Id FROM Movto WHERE SUBSTR('x01/02/2024 23:59:59', 2, 19) = (Data)", {3}},
        {SS, "SELECT Id FROM Movto WHERE Data < CONVERT(VARCHAR(10), Data + 1, 103) AND Id = 1", {1}},
        // ... while a text beside a text stays a text, wrapped or not
        {SS, "SELECT Id FROM Movto WHERE (CONVERT(CHAR(10), Data, 103)) = ('01/02/2024') ORDER BY Id", {2, 3}},
        {ORA, "SELECT Id FROM Movto WHERE (TO_CHAR(Data, 'DD/MM/YYYY')) = ('01/02/2024') ORDER BY Id", {2, 3}},
        {SS, "SELECT Id FROM Movto WHERE ('01/02/2024') = '1/2/2024'", {}},
        // a text column beside a date is compared as it is stored, wrapped or not
        {SS, "SELECT Id FROM Movto WHERE (Data) > (Nome) ORDER BY Id", {}},
        {ORA, "SELECT Id FROM Movto WHERE Data < ((Nome)) ORDER BY Id", {1, 2, 3, 4}},
        {SS, "SELECT CASE WHEN Id = 1 THEN '01/02/2024' END FROM Movto WHERE Id = 1", {"01/02/2024"}},
    });
}

// Flags are 5, 4, 1 and 6, so bit 4 is set in rows 1, 2 and 4 and clear only in row 3.
// NUMERIC(10,2) rounds 2.346 to 2.35.
TEST_F(SqlTranslationTest, NullSubstitutionBitTestsAndTexts)
{
    runTable({
        {SS, "SELECT Id FROM Movto WHERE ISNULL(Obs,'-') = '-' ORDER BY Id", {1, 3}},
        {ORA, "SELECT Id FROM Movto WHERE NVL(Obs,'-') = '-' ORDER BY Id", {1, 3}},
        {SS, "SELECT ISNULL(Obs,'') FROM Movto WHERE Id = 1", {""}},
        {SS, "SELECT Id FROM Movto WHERE Flags & 4 = 4 ORDER BY Id", {1, 2, 4}},
        {SS, "SELECT Id FROM Movto WHERE Flags & 4 <> 4 ORDER BY Id", {3}},
        {ORA, "SELECT Id FROM Movto WHERE  BITAND(Flags, 4)  = 4 ORDER BY Id", {1, 2, 4}},
        {ORA, "SELECT Id FROM Movto WHERE  BITAND(Flags, 4)  <> 4 ORDER BY Id", {3}},
        {SS, "SELECT  CONVERT(VARCHAR, Parc)  FROM Movto WHERE Id = 1", {"2"}},
        {SS, "SELECT CONVERT(VARCHAR, Valor) FROM Movto WHERE Id = 1", {"10.5"}},
        {ORA, "SELECT  TO_CHAR(Valor)  FROM Movto WHERE Id = 3", {".5"}},
        {ORA, "SELECT TO_CHAR(Valor, 'FM999G990D00') FROM Movto WHERE Id = 1", {"10.50"}},
        {SS, "SELECT CONVERT(INT, '42') + 1", {43}},
        {SS, "SELECT CONVERT(NUMERIC(10,2), 2.346)", {2.35}},
    });
}

// Row 2 has Parc 0, so the CASE yields NULL there. On SQL Server, + with a NULL gives NULL; on
// Oracle, || treats the NULL as empty and gives "/1". In row 1, Parc || Parcs + 1 first joins 2
// and 3 into "23" and then adds 1, giving 24.
TEST_F(SqlTranslationTest, ConcatenationFollowsEachServersNullRule)
{
    // The instalment column of the receivables list: "2/3", and for a single payment
    // (no instalment number) NULL on SQL Server but "/1" on Oracle.
    runTable({
        {SS, "SELECT CASE          WHEN Parc = 0 THEN NULL          ELSE  CONVERT(VARCHAR, Parc)  END"
             "           + '/' +            CONVERT(VARCHAR, Parcs)  AS Numero_Parcela FROM Movto ORDER BY Id",
         {"2/3", QVariant(), "1/1", "1/2"}},
        {ORA, "SELECT CASE          WHEN Parc = 0 THEN NULL          ELSE  TO_CHAR(Parc)  END"
              "           || '/' ||            TO_CHAR(Parcs)  AS Numero_Parcela FROM Movto ORDER BY Id",
         {"2/3", "/1", "1/1", "1/2"}},
        {SS, "SELECT Nome + ' ' + Nome FROM Movto WHERE Id = 3", {"O'Neil O'Neil"}},
        {SS, "SELECT 'a' + Obs FROM Movto WHERE Id = 2", {"ax"}},
        {SS, "SELECT Parc + Parcs * 2 FROM Movto WHERE Id = 1", {8}},
        {SS, "SELECT Valor + 1 FROM Movto WHERE Id = 1", {11.5}},
        {SS, "SELECT 1 + 2 - 4", {-1}},
        {SS, "SELECT Id FROM Movto WHERE Nome + '!' = 'Bia!'", {2}},
        {ORA, "SELECT Nome || Obs FROM Movto WHERE Id = 1", {"Ana"}},
        {ORA, "SELECT Obs || Obs FROM Movto WHERE Id = 1", {QVariant()}},
        {ORA, "SELECT Parc || Parcs + 1 FROM Movto WHERE Id = 1", {24}}, // same precedence, left to right
    });
}

// A number added to or taken from a date counts days. Row 2 at 1 Feb midnight minus 0.5 is 31 Jan
// noon. Row 4 at 2 Feb midnight minus 1 Feb noon is 0.5. The GETDATE and SYSDATE cases depend on
// the clock: they hold only while the present lies after these rows.
TEST_F(SqlTranslationTest, DatesMoveByDays)
{
    runTable({
        {SS, "SELECT Data + 1 FROM Movto WHERE Id = 1", {"2024-02-01 23:59:59"}},
        {SS, "SELECT Data - 0.5 FROM Movto WHERE Id = 2", {"2024-01-31 12:00:00"}},
        {SS, "SELECT COUNT(*) FROM Movto WHERE Data < GETDATE() - 1", {4}},
        {ORA, "SELECT Data - 1 FROM Movto WHERE Id = 4", {"2024-02-01 00:00:00"}},
        {ORA, "SELECT Data - TO_DATE('01/02/2024 12:00:00', 'DD/MM/YYYY HH24:MI:SS') FROM Movto WHERE Id = 4", {0.5}},
        {ORA, "SELECT COUNT(*) FROM Movto WHERE Data >= SYSDATE - 365000", {4}},
    });
}

// The loop runs 299 times, so each chain has 300 operands.
TEST_F(SqlTranslationTest, LongChainsStayWithinSqlitesLimits)
{
    // More operands than SQLite takes in one call, in each kind of chain.
    QString texts = QStringLiteral("SELECT 'a'");
    QString numbers = QStringLiteral("SELECT Parc");
    QString oracle = QStringLiteral("SELECT Nome");
    for (int i = 1; i < 300; ++i) {
        texts += QStringLiteral(" + 'a'");
        // Odd i adds Parc and even i subtracts Parcs: 150 additions and 149 subtractions.
        numbers += i % 2 ? QStringLiteral(" + Parc") : QStringLiteral(" - Parcs");
        // i divisible by 3 (3 to 297) appends Parc 99 times. The other steps append Obs, which is
        // NULL in row 1 and adds nothing under Oracle's rule.
        oracle += i % 3 ? QStringLiteral(" || Obs") : QStringLiteral(" || Parc");
    }
    EXPECT_EQ(column(texts, SS).value(0).toString(), QString(300, QLatin1Char('a')));
    // Row 1 has Parc 2 and Parcs 3, so the sum is 2 + 150·2 − 149·3 = −145.
    EXPECT_EQ(column(numbers + QStringLiteral(" FROM Movto WHERE Id = 1"), SS).value(0).toInt(), 2 + 150 * 2 - 149 * 3);
    // Row 1's name, then one "2" for each of the 99 Parc operands.
    EXPECT_EQ(column(oracle + QStringLiteral(" FROM Movto WHERE Id = 1"), ORA).value(0).toString(),
              QStringLiteral("Ana") + QString(99, QLatin1Char('2')));
}

// ROWNUM < 2 is applied before ORDER BY, so the outer query sees only the first row read. To get
// the top rows by order, the ordering must sit in a subquery. DECODE maps row Parc values 2, 0, 1,
// 1 to outro, zero, um, um.
TEST_F(SqlTranslationTest, OwnersHintsRowLimitsAndDual)
{
    runTable({
        {SS, "SELECT COUNT(*) FROM dbo.Movto WITH (NOLOCK) WHERE Id > 1", {3}},
        {SS, "SELECT COUNT(*) FROM Movto m  WITH (NOLOCK) , Movto n WITH (NOLOCK)  WHERE m.Id = n.Id", {4}},
        {SS, "SELECT COUNT(*) FROM [dbo].[Movto] (NOLOCK)", {4}},
        {SS, "SELECT dbo.UPPER(Nome) FROM Movto WHERE Id = 2", {"BIA"}},
        {SS, "SELECT TOP 2 Id FROM Movto ORDER BY Id DESC", {4, 3}},
        {SS, "SELECT DISTINCT TOP (1) Parc FROM Movto ORDER BY Parc", {0}},
        {SS, "SELECT Id FROM Movto WHERE Id IN (SELECT TOP 1 Id FROM Movto ORDER BY Id) ", {1}},
        {SS, "SELECT TOP 1 Id FROM Movto UNION ALL SELECT Id FROM Movto WHERE Id = 4", {1, 4}},
        {SS, "SELECT YEAR(GETDATE()) - YEAR(CURRENT_TIMESTAMP)", {0}},
        {ORA, "SELECT 1 FROM DUAL", {1}},
        {ORA, "SELECT Id FROM (SELECT Id FROM Movto ORDER BY Id DESC) WHERE ROWNUM <= 2", {4, 3}},
        {ORA, "SELECT Id FROM Movto WHERE ROWNUM < 2 ORDER BY Id", {1}},
        {ORA, "SELECT ROWNUM FROM Movto ORDER BY Id", {1, 2, 3, 4}},
        {ORA, "SELECT TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')) - TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')) FROM DUAL", {0}},
        {ORA, "SELECT DECODE(Parc, 0, 'zero', 1, 'um', 'outro') FROM Movto ORDER BY Id", {"outro", "zero", "um", "um"}},
    });
}

// DATEDIFF(day, ...) counts midnights crossed: from 31 Jan 23:59:59 to 2 Feb 00:00:00 only 24
// hours and 1 second pass, yet the result is 2. CHARINDEX finds "ei" at position 4 of O'Neil. LEN
// ignores the trailing spaces of 'ab  '. LPAD turns Id 2 into "002", and RPAD pads "Bia" to
// "Bia..".
TEST_F(SqlTranslationTest, OtherServerFunctions)
{
    runTable({
        {SS, "SELECT DATEDIFF(day, '2024-01-31 23:59:59', Data) FROM Movto WHERE Id = 4", {2}},
        {SS, "SELECT DATEPART(month, Data) FROM Movto WHERE Id = 1", {1}},
        {SS, "SELECT CHARINDEX('ei', Nome) FROM Movto WHERE Id = 3", {4}},
        {SS, "SELECT REPLICATE('ab', 2) + SPACE(1) + LEFT(Nome, 2) + RIGHT(Nome, 1) FROM Movto WHERE Id = 2", {"abab Bia"}},
        {SS, "SELECT LEN('ab  ')", {2}},
        {ORA, "SELECT TRUNC(Data) FROM Movto WHERE Id = 1", {"2024-01-31 00:00:00"}},
        {ORA, "SELECT TRUNC(Data, 'MM') FROM Movto WHERE Id = 1", {"2024-01-01 00:00:00"}},
        {ORA, "SELECT TRUNC(-2.7) FROM DUAL", {-2}},
        {ORA, "SELECT LPAD(Id, 3, '0') || RPAD(Nome, 5, '.') FROM Movto WHERE Id = 2", {"002Bia.."}},
    });
}

// The literal holds keywords, a bracket hint, an owner prefix, ||, a date text and comment
// openers. Only the doubled quote changes, when the server reads the literal. The trailing newline
// ends the line comment that closes the query.
TEST_F(SqlTranslationTest, LiteralsQuotedNamesAndCommentsAreNeverRewritten)
{
    const char* tricky = "ISNULL(a, b) WITH (NOLOCK) dbo.x + ''y'' -- /* TOP 1 || 01/02/2024";
    const QString sql = QStringLiteral("SELECT '%1' /* WITH (NOLOCK) 'x */ -- TOP 1 dbo.").arg(QString::fromUtf8(tricky));
    // The expected value is the literal as the server returns it, with each doubled quote read as
    // one.
    const QString expected = QString::fromUtf8(tricky).replace(QLatin1String("''"), QLatin1String("'"));
    EXPECT_EQ(column(sql + QStringLiteral("\n"), SS).value(0).toString(), expected);
    EXPECT_EQ(column(sql + QStringLiteral("\n"), ORA).value(0).toString(), expected);
    EXPECT_EQ(column(QStringLiteral("SELECT [Nome] FROM Movto WHERE \"Id\" = 2"), SS).value(0).toString(), "Bia");
    EXPECT_EQ(column(QStringLiteral("SELECT N'Ação' + 'x'"), SS).value(0).toString(), QStringLiteral("Açãox"));
    // The translation keeps the text it does not touch.
    EXPECT_EQ(translateSql(QStringLiteral("SELECT a.B, c FROM t WHERE x = 'It''s'"), SS).sql,
              QStringLiteral("SELECT a.B, c FROM t WHERE x = 'It''s'"));
}

// This test needs no fixture or database, because each error here must come from translateSql
// itself, before any query runs.
TEST(SqlTranslation, SyntaxItCanSeeFailsWithTheServersNumber)
{
    struct ErrorCase {
        Dialect dialect;
        QString sql;
        int native;
    };
    // Each case pairs a query the translator must refuse with the native number the dialect's
    // server reports for it. The last case nests 1000 parentheses.
    const std::vector<ErrorCase> cases = {
        {SS, "SELECT 'abc", 105},
        {ORA, "SELECT 'abc", 1756},
        {SS, "SELECT 'It''s", 105},
        {SS, "SELECT [Nome FROM Movto", 105},
        {ORA, "SELECT \"Nome FROM Movto", 1740},
        {SS, "SELECT 1 /* open", 113},
        {SS, "SELECT 1 /* a /* nested */ still open", 113},
        {ORA, "SELECT 1 /* open", 1742},
        {SS, "SELECT (1", 102},
        {ORA, "SELECT (1", 907},
        {SS, "SELECT 1)", 102},
        {ORA, "SELECT 1)", 933},
        {SS, "SELECT CASE WHEN 1 = 1 THEN 2 FROM Movto", 102},
        {ORA, "SELECT (CASE WHEN 1 = 1 THEN 2) FROM DUAL", 905},
        {SS, "SELECT CONVERT(WHATEVER, 1)", 243},
        {SS, "SELECT CONVERT(VARCHAR)", 174},
        {SS, "SELECT CONVERT(DATETIME, '31/02/2024', 103)", 241},
        {ORA, "SELECT TO_DATE('32/01/2024', 'DD/MM/YYYY') FROM DUAL", 1847},
        {ORA, "SELECT TO_DATE('01/13/2024', 'DD/MM/YYYY') FROM DUAL", 1843},
        {ORA, "SELECT TO_DATE('abc', 'DD/MM/YYYY') FROM DUAL", 1861},
        {SS, "SELECT @Codigo", 137},
        {ORA, "SELECT 1 FROM Movto WHERE Id = :x", 1008},
        {ORA, "SELECT [Nome] FROM Movto", 911},
        // An empty list is no list: the servers refuse it rather than answer no rows.
        {SS, "SELECT 1 FROM Movto WHERE Loj_Numero_Loja IN ()", 102},
        {ORA, "SELECT 1 FROM Movto WHERE Loj_Numero_Loja IN ( )", 936},
        {SS, "SELECT 1 FROM Movto WHERE Id > 0 AND (Loj_Numero_Loja NOT IN ())", 102},
        {SS, "SELECT " + QString(1000, QLatin1Char('(')) + "1" + QString(1000, QLatin1Char(')')), 191},
    };
    // A case that translates without throwing is a failure, and the message shows what it became.
    for (const ErrorCase& c : cases) {
        // The trace is cut to 80 characters so the 2000-parenthesis case stays readable.
        SCOPED_TRACE(c.sql.left(80).toStdString());
        try {
            const QString out = translateSql(c.sql, c.dialect).sql;
            ADD_FAILURE() << "translated to " << out.toStdString();
        } catch (const EngineError& e) {
            EXPECT_EQ(e.nativeNumber(), c.native) << e.what();
            if (c.dialect == ORA) {
                // Oracle texts must begin with the number padded to five digits: 905 must begin
                // "ORA-00905:".
                EXPECT_TRUE(e.text().startsWith(QStringLiteral("ORA-%1:").arg(c.native, 5, 10, QLatin1Char('0')))) << e.what();
            }
        }
    }
    // The server's wording, where the client shows it.
    try {
        // Checks the exact message text for the unclosed-quote case on SQL Server.
        translateSql(QStringLiteral("SELECT 'abc"), SS);
    } catch (const EngineError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Unclosed quotation mark after the character string 'abc'."));
    }
}

// These queries translate, but fail once a row's value is read: no name in Nome is a date or a
// number. So they go through column, and each one must throw with the server's number.
TEST_F(SqlTranslationTest, ValuesThatDoNotConvertFailAtRunTimeWithTheServersNumber)
{
    struct ErrorCase {
        Dialect dialect;
        const char* sql;
        int native;
    };
    const ErrorCase cases[] = {
        {SS, "SELECT MONTH(Nome) FROM Movto", 241},
        {SS, "SELECT CONVERT(DATETIME, Nome, 103) FROM Movto", 241},
        {SS, "SELECT Nome + 1 FROM Movto", 245},
        {ORA, "SELECT TO_NUMBER(Nome) FROM Movto", 1722},
        {ORA, "SELECT TO_DATE(Nome, 'DD/MM/YYYY') FROM Movto", 1861},
        // a text beside a date that is no date
        {SS, "SELECT Id FROM Movto WHERE Data = LTRIM(Nome)", 241},
        {ORA, "SELECT Id FROM Movto WHERE (Data) = UPPER(Nome)", 1861},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            // The result is discarded; only the exception matters, and returning normally is a
            // failure.
            column(QString::fromUtf8(c.sql), c.dialect);
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.nativeNumber(), c.native) << e.what();
        }
    }
}

} // namespace
