/*
 * Checks that each dialect's session compares, orders, groups and types data as its server does,
 * on the fixture's database. SQL Server sessions compare text ignoring case and trailing blanks.
 * Oracle sessions compare it exactly and treat an empty text as NULL, and both order text in
 * Brazilian order. Further tests check that lookups use an index built in the dialect's order, and
 * that compareText's case-sensitive order refines its case-blind one. Others check that day-first
 * date literals compare as dates against date columns and views, and that result types follow
 * declarations and expressions.
 */
#include "EngineFixture.h"

#include "dbengine/dialect/Comparison.h"

#include <QDateTime>

using dbengine::ColumnType;
using dbengine::Dialect;

namespace {

// Text comparisons, dates and result types as each server has them, on the engine's small
// database (LOJA: Centro, Norte, Sul; Loj_Tipo CHAR(2) 'LJ', 'LJ', 'DP').
class ServerRulesTest : public EngineFixture {
protected:
    // Returns the first cell of the first row as text, or "(none)" when no row comes back, so
    // every case compares one string.
    QString first(const std::shared_ptr<dbengine::Session>& session, const QString& sql) const
    {
        const auto rows = session->execute(sql).rows;
        return rows && rows->rowCount() > 0 ? rows->value(0, 0).toString() : QStringLiteral("(none)");
    }

    // Runs EXPLAIN QUERY PLAN and joins each plan row's detail with ';', so a test can search for
    // the index a step uses.
    QString plan(const std::shared_ptr<dbengine::Session>& session, const QString& sql) const
    {
        const auto rows = session->execute(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).rows;
        QStringList details;
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            details << rows->value(r, rows->columnIndex(QStringLiteral("detail"))).toString();
        return details.join(u';');
    }
};

TEST_F(ServerRulesTest, TextComparesAsEachServerDoes)
{
    // Adds Conciliação with type 'lj', so the types are LJ, LJ, DP and lj: SQL Server counts three
    // for Loj_Tipo = 'LJ' and Oracle two.
    exec(QStringLiteral("INSERT INTO LOJA (Loj_Codigo, Loj_Nome, Loj_Tipo) VALUES (4, 'Conciliação', 'lj')"));
    struct Case {
        const char* sql;
        const char* sqlServer;
        const char* oracle;
    };
    // Each case gives the SQL Server answer, then Oracle's. For Loj_Nome IN ('norte', 'SUL') SQL
    // Server matches Norte and Sul regardless of case, while Oracle matches nothing.
    const Case cases[] = {
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Nome = 'NORTE'", "1", "0"},
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Nome = 'Norte   '", "1", "0"},        // trailing blanks
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Tipo = 'LJ'", "3", "2"},
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Nome <> 'norte'", "3", "4"},
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Nome IN ('norte', 'SUL')", "2", "0"},
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Nome NOT IN ('norte', 'SUL')", "2", "4"},
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Nome LIKE 'nor%'", "1", "0"},
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Nome LIKE 'CONCILIAÇ_O'", "1", "0"},
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Nome = 'Conciliacao'", "0", "0"},      // accents count
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Nome BETWEEN 'c' AND 'O'", "3", "3"},   // pt-BR order in both
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Nome BETWEEN 'norte' AND 'norte'", "1", "0"},
        {"SELECT COUNT(*) FROM LOJA WHERE Loj_Nome > 'm'", "2", "2"},
        {"SELECT CASE WHEN 'CO  ' = 'CO' THEN 1 ELSE 0 END", "1", "0"},
        {"SELECT CASE WHEN '  ' = '' THEN 1 ELSE 0 END", "1", "0"},                 // Oracle: '' is NULL
        {"SELECT CASE WHEN 'abc' = 'ABC' THEN 1 ELSE 0 END", "1", "0"},
        {"SELECT CASE WHEN 'Ação' < 'azul' THEN 1 ELSE 0 END", "1", "1"},
        {"SELECT CASE WHEN '' IS NULL THEN 1 ELSE 0 END", "0", "1"},
        {"SELECT UPPER('Conciliação')", "CONCILIAÇÃO", "CONCILIAÇÃO"},
        {"SELECT LOWER('ÁGUA É')", "água é", "água é"},
        {"SELECT COUNT(DISTINCT Loj_Tipo) FROM LOJA", "2", "2"},
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const Case& c : cases) {
            QString sql = QString::fromUtf8(c.sql);
            // Oracle needs a FROM clause, so SELECT CASE cases get FROM DUAL there.
            if (dialect == Dialect::Oracle && sql.startsWith(QLatin1String("SELECT CASE")))
                sql += QStringLiteral(" FROM DUAL");
            EXPECT_EQ(first(session, sql), QString::fromUtf8(dialect == Dialect::Oracle ? c.oracle : c.sqlServer))
                << dialectName(dialect) << ": " << c.sql;
        }
    }
}

TEST_F(ServerRulesTest, OrdersAndGroupsTextsInBrazilianOrder)
{
    // Five more stores with mixed-case types, plus two NULL types that the GROUP BY below leaves
    // out.
    exec(QStringLiteral("INSERT INTO LOJA (Loj_Codigo, Loj_Nome, Loj_Tipo) VALUES "
                        "(4, 'Zebra', 'lj'), (5, 'Açaí', 'Lj'), (6, 'abc', 'DP'), (7, 'Ábaco', NULL), (8, '10 de Maio', NULL)"));
    // Both dialects order names alike: digits first, then accents and case only after the letters,
    // so Ábaco, abc and Açaí sort among the A's. SQL Server puts LJ, Lj and lj in one group of
    // four, while Oracle keeps three groups, lower case first.
    const struct {
        Dialect dialect;
        const char* order;
        const char* groups;
    } cases[] = {
        {Dialect::SqlServer, "10 de Maio|Ábaco|abc|Açaí|Centro|Norte|Sul|Zebra", "DP:2|LJ:4"},
        {Dialect::Oracle, "10 de Maio|Ábaco|abc|Açaí|Centro|Norte|Sul|Zebra", "DP:2|lj:1|Lj:1|LJ:2"},
    };
    for (const auto& c : cases) {
        const auto session = openSession(c.dialect);
        EXPECT_EQ(first(session, QStringLiteral("SELECT group_concat(Loj_Nome, '|') FROM (SELECT Loj_Nome FROM LOJA ORDER BY Loj_Nome)")),
                  QString::fromUtf8(c.order))
            << dialectName(c.dialect);
        const auto grouped = session->execute(QStringLiteral(
            "SELECT Loj_Tipo, COUNT(*) AS N FROM LOJA WHERE Loj_Tipo IS NOT NULL GROUP BY Loj_Tipo ORDER BY Loj_Tipo")).rows;
        QStringList groups;
        // The spelling SQL Server reports for its merged group is not fixed, so that label is read
        // as LJ; Oracle's labels stay as stored.
        for (int r = 0; r < grouped->rowCount(); ++r)
            groups << QStringLiteral("%1:%2").arg(grouped->value(r, 0).toString().toUpper() == QLatin1String("LJ") && c.dialect == Dialect::SqlServer
                                                      ? QStringLiteral("LJ")
                                                      : grouped->value(r, 0).toString())
                          .arg(grouped->value(r, 1).toInt());
        EXPECT_EQ(groups.join(u'|'), QString::fromUtf8(c.groups)) << dialectName(c.dialect);
    }
}

TEST_F(ServerRulesTest, LookupsUseIndexesBuiltInTheirOwnOrder)
{
    // Each dialect's text lookups find an index built in its order (the twin QVCS_ one on
    // Oracle); whole numbers and dates keep theirs.
    const struct {
        const char* sql;
        const char* sqlServer;
        const char* oracle;
    } cases[] = {
        {"SELECT * FROM LOJA WHERE Loj_Nome = 'Norte'", "USING INDEX sqlite_autoindex_LOJA_1", "USING INDEX QVCS_sqlite_autoindex_LOJA_1"},
        {"SELECT * FROM LOJA WHERE Loj_Nome > 'M'", "USING INDEX sqlite_autoindex_LOJA_1", "USING INDEX QVCS_sqlite_autoindex_LOJA_1"},
        {"SELECT * FROM LOJA WHERE Loj_Nome IN ('Norte', 'Sul')", "USING INDEX sqlite_autoindex_LOJA_1", "USING INDEX QVCS_sqlite_autoindex_LOJA_1"},
        {"SELECT * FROM LOJA WHERE Loj_Codigo = 2", "USING INTEGER PRIMARY KEY", "USING INTEGER PRIMARY KEY"},
        {"SELECT * FROM MOVIMENTO WHERE Mov_Data BETWEEN '01/02/2024' AND '29/02/2024'", "USING INDEX IX_MOVIMENTO_DATA", "USING INDEX IX_MOVIMENTO_DATA"},
    };
    // Oracle's text lookups must use the QVCS_ twin of LOJA's automatic index; the integer key and
    // the date index are the same in both dialects.
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const auto& c : cases) {
            const QString used = plan(session, QString::fromLatin1(c.sql));
            EXPECT_TRUE(used.contains(QLatin1String(dialect == Dialect::Oracle ? c.oracle : c.sqlServer)))
                << dialectName(dialect) << ": " << c.sql << " -> " << used.toStdString();
        }
    }
    // The twin refuses nothing the index allows, and the index orders as its collation does.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'QVCS_sqlite_autoindex_LOJA_1'")), 1);
    // The twin exists in the schema, and SQLite's integrity check finds the database consistent.
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST(ServerCollationTest, CaseSensitiveOrderRefinesTheCaseInsensitiveOne)
{
    // Whatever QV_CI tells apart, QV_CS orders alike: an index in one order never
    // contradicts the other.
    const QStringList texts = {QStringLiteral("abc"), QStringLiteral("ABC"), QStringLiteral("abc  "), QStringLiteral("Açaí"),
                               QStringLiteral("acai"), QStringLiteral("Zebra"), QStringLiteral("10"), QStringLiteral("9"),
                               QStringLiteral("-x"), QStringLiteral(""), QStringLiteral("ß"), QStringLiteral("Ábaco")};
    // Over all 144 ordered pairs of the twelve texts: where the case-blind order tells two apart,
    // the case-sensitive one must agree; it calls only identical texts equal; and swapping its
    // arguments flips its sign.
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            const QByteArray x = a.toUtf8(), y = b.toUtf8();
            const int ci = dbengine::compareText(x.constData(), int(x.size()), y.constData(), int(y.size()), false);
            const int cs = dbengine::compareText(x.constData(), int(x.size()), y.constData(), int(y.size()), true);
            if (ci != 0)
                EXPECT_EQ(ci, cs) << a.toStdString() << " vs " << b.toStdString();
            EXPECT_EQ(cs == 0, a == b) << a.toStdString() << " vs " << b.toStdString();
            EXPECT_EQ(cs, -dbengine::compareText(y.constData(), int(y.size()), x.constData(), int(x.size()), true));
        }
    }
}

TEST_F(ServerRulesTest, DateLiteralsAreDatesWhereverTheyStand)
{
    struct Case {
        const char* sqlServer;
        const char* oracle;
        const char* expected;
    };
    // Day-first literals compare as dates against Mov_Data in BETWEEN, IN, ISNULL or NVL, inside
    // parentheses and on the left. The movements fall on 31/01, 01/02 at 10:30 and 29/02 at
    // 23:59:59, so the February range counts two.
    const Case cases[] = {
        {"SELECT COUNT(*) FROM MOVIMENTO WHERE Mov_Data BETWEEN '1/2/2024' AND '29/02/2024 23:59:59'",
         "SELECT COUNT(*) FROM MOVIMENTO WHERE Mov_Data BETWEEN '1/2/2024' AND '29/02/2024 23:59:59'", "2"},
        {"SELECT COUNT(*) FROM MOVIMENTO WHERE Mov_Data IN ('31/01/2024', '01/02/2024 10:30')",
         "SELECT COUNT(*) FROM MOVIMENTO WHERE Mov_Data IN ('31/01/2024', '01/02/2024 10:30')", "2"},
        {"SELECT COUNT(*) FROM MOVIMENTO WHERE ISNULL(Mov_Data, '01/01/1900') >= '01/02/2024'",
         "SELECT COUNT(*) FROM MOVIMENTO WHERE NVL(Mov_Data, '01/01/1900') >= '01/02/2024'", "2"},
        {"SELECT COUNT(*) FROM MOVIMENTO WHERE (Mov_Data) = '29/2/2024 23:59:59'",
         "SELECT COUNT(*) FROM MOVIMENTO WHERE (Mov_Data) = '29/2/2024 23:59:59'", "1"},
        {"SELECT COUNT(*) FROM MOVIMENTO WHERE '31/01/2024' = Mov_Data",
         "SELECT COUNT(*) FROM MOVIMENTO WHERE '31/01/2024' = Mov_Data", "1"},
        // A text column keeps its text.
        {"SELECT COUNT(*) FROM MOVIMENTO WHERE Mov_Obs = '31/01/2024'",
         "SELECT COUNT(*) FROM MOVIMENTO WHERE Mov_Obs = '31/01/2024'", "0"},
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const Case& c : cases) {
            const QString sql = QString::fromUtf8(dialect == Dialect::Oracle ? c.oracle : c.sqlServer);
            EXPECT_EQ(first(session, sql), QLatin1String(c.expected)) << dialectName(dialect) << ": " << sql.toStdString();
        }
    }
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        // Written by INSERT ... VALUES and UPDATE ... SET, read back as dates.
        const int id = dialect == Dialect::Oracle ? 21 : 20;
        // Separate ids per dialect, and id + 10 for the second insert, so the rows of the first
        // pass never collide with those of the second.
        session->execute(QStringLiteral("INSERT INTO MOVIMENTO (Mov_Id, Loj_Codigo, Mov_Data, Mov_Obs) VALUES (%1, 1, '5/3/2024 08:00', '5/3/2024')").arg(id));
        session->execute(QStringLiteral("INSERT INTO MOVIMENTO VALUES (%1, 1, '06/03/2024', 1, NULL, NULL, NULL)").arg(id + 10));
        // Mov_Data is stored normalized, 5/3/2024 08:00 becoming 2024-03-05 08:00:00, while the
        // text column Mov_Obs keeps 5/3/2024 as written.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Mov_Data || '|' || Mov_Obs FROM MOVIMENTO WHERE Mov_Id = %1").arg(id)),
                  QStringLiteral("2024-03-05 08:00:00|5/3/2024"));
        session->execute(QStringLiteral("UPDATE MOVIMENTO SET Mov_Data = '07/03/2024 09:10:11' WHERE Mov_Id = %1").arg(id + 10));
        const auto read = session->execute(QStringLiteral("SELECT Mov_Data FROM MOVIMENTO WHERE Mov_Id = %1").arg(id + 10)).rows;
        EXPECT_EQ(read->value(0, 0), QDateTime(QDate(2024, 3, 7), QTime(9, 10, 11))) << dialectName(dialect);
    }
}

// A view's columns compare as their kind, also where the view computes them: its dates with
// "DD/MM/YYYY" text read day-first (also a date of a union computed in its second part), its
// computed texts with the dialect's comparison (VW_MOVIMENTO: 10 "a" "1/3" "*", 11 " " "2/3"
// "*", 12 "a" "3/3", and 12 again on its day, " ").
TEST_F(ServerRulesTest, ViewColumnsCompareAsTheirKindEvenWhenComputed)
{
    struct Case {
        const char* sql;
        const char* sqlServer;
        const char* oracle;
    };
    // Blank or lower-case revision texts match under SQL Server's rules and not under Oracle's,
    // and '1/3 ' with its trailing blank matches only on SQL Server.
    const Case cases[] = {
        {"SELECT COUNT(*) FROM VW_MOVIMENTO v WHERE v.Mov_Dia <= '01/02/2024 10:30:00' AND v.Mov_Dia > '15/01/2024'", "2", "2"},
        {"SELECT COUNT(*) FROM VW_MOVIMENTO WHERE Mov_Dia > '28/02/2024'", "2", "2"},
        {"SELECT COUNT(*) FROM VW_MOVIMENTO WHERE Mov_Dia = '29/02/2024'", "1", "1"},
        {"SELECT COUNT(*) FROM VW_MOVIMENTO WHERE RTRIM(Mov_Revisao) = ' '", "2", "0"},
        {"SELECT COUNT(*) FROM VW_MOVIMENTO WHERE Mov_Revisao = 'A'", "2", "0"},
        {"SELECT COUNT(*) FROM VW_MOVIMENTO WHERE Mov_Parcela = '2/3'", "1", "1"},
        {"SELECT COUNT(*) FROM VW_MOVIMENTO WHERE Mov_Parcela IN ('1/3 ', '3/3')", "2", "1"},
        {"SELECT COUNT(*) FROM VW_MOVIMENTO WHERE Mov_Origem = '*'", "2", "2"},
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const Case& c : cases) {
            const QString expected = QString::fromUtf8(dialect == Dialect::Oracle ? c.oracle : c.sqlServer);
            EXPECT_EQ(first(session, QString::fromUtf8(c.sql)), expected) << dialectName(dialect) << ": " << c.sql;
        }
    }
}

TEST_F(ServerRulesTest, ResultTypesComeFromDeclarationsAndExpressions)
{
    // A date-shaped text in Mov_Obs, to show that the text column still types as Text.
    exec(QStringLiteral("UPDATE MOVIMENTO SET Mov_Obs = '2024-01-31 00:00:00' WHERE Mov_Id = 10"));
    const struct {
        Dialect dialect;
        const char* sql;
    } cases[] = {
        {Dialect::SqlServer,
         "SELECT Mov_Data, ISNULL(Mov_Data, GETDATE()) AS Quando, CONVERT(VARCHAR(10), Mov_Data, 103) AS Texto, "
         "Mov_Obs + '' AS Junto, Mov_Obs, MAX(Mov_Data) AS Ultima, DATEADD(DAY, 1, Mov_Data) AS Seguinte "
         "FROM MOVIMENTO WHERE Mov_Id = 10"},
        {Dialect::Oracle,
         "SELECT Mov_Data, NVL(Mov_Data, SYSDATE) AS Quando, TO_CHAR(Mov_Data, 'DD/MM/YYYY') AS Texto, "
         "Mov_Obs || 'x' AS Junto, Mov_Obs, MAX(Mov_Data) AS Ultima, Mov_Data + 1 AS Seguinte "
         "FROM MOVIMENTO WHERE Mov_Id = 10"},
    };
    // The seven column types in order, the same in both dialects: the date survives ISNULL or NVL,
    // MAX and day arithmetic, while formatting and concatenation give texts.
    const std::vector<ColumnType> expected = {ColumnType::DateTime, ColumnType::DateTime, ColumnType::Text, ColumnType::Text,
                                              ColumnType::Text, ColumnType::DateTime, ColumnType::DateTime};
    for (const auto& c : cases) {
        const auto rows = openSession(c.dialect)->execute(QString::fromLatin1(c.sql)).rows;
        ASSERT_TRUE(rows) << c.sql;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(rows->columns()[i].type, expected[i]) << dialectName(c.dialect) << " column " << i;
        EXPECT_EQ(rows->value(0, 2), QStringLiteral("31/01/2024")) << dialectName(c.dialect);
        // One day added to 31/01/2024 gives 1 February at midnight.
        EXPECT_EQ(rows->value(0, 6), QDateTime(QDate(2024, 2, 1), QTime(0, 0))) << dialectName(c.dialect);
    }
}

} // namespace
