/*
 * Tests how a session runs stored procedures through each dialect's call forms: SQL Server by bare
 * name or EXEC with inline arguments, Oracle by CALL or the braced escape form, with "?" marks
 * bound from a vector of values. Each test opens a session of one dialect, runs a call written by
 * hand or built by callText, and checks the returned rows, rowsAffected, or the error number and
 * text that failureOf captures. Expected values rest on the fixture's stores and movements; store
 * 2, for instance, is named "Norte". Where the two dialects report a failure under different
 * numbers, each case carries both numbers.
 */
#include "EngineFixture.h"

#include <QDateTime>

using dbengine::Dialect;
using dbengine::ParamType;

namespace {

// Adds no members to EngineFixture; it only gives these tests a name to share.
class ProcedureTest : public EngineFixture {};

TEST_F(ProcedureTest, AcceptsEveryCallFormOfItsDialect)
{
    struct Case {
        Dialect dialect;
        const char* text;
        std::vector<QVariant> parameters;
    };
    // Every form must find store 2 and return exactly one row, whose name column is looked up by
    // its lowercase name.
    const Case cases[] = {
        {Dialect::SqlServer, "CNC_CONS_LOJA 2", {}},
        {Dialect::SqlServer, "cnc_cons_loja 2", {}}, // names without regard to case
        {Dialect::SqlServer, "EXEC CNC_CONS_LOJA 2", {}},
        {Dialect::SqlServer, "execute dbo.Cnc_Cons_Loja '2'", {}},
        {Dialect::SqlServer, "CNC_CONS_LOJA ?", {2}},
        {Dialect::Oracle, "CALL CNC_CONS_LOJA(2)", {}},
        {Dialect::Oracle, "{CALL CNC_CONS_LOJA(?)}", {2}},
    };
    for (const Case& c : cases) {
        const auto session = openSession(c.dialect);
        const auto outcome = session->execute(QString::fromLatin1(c.text), c.parameters);
        ASSERT_TRUE(outcome.rows) << c.text;
        ASSERT_EQ(outcome.rows->rowCount(), 1) << c.text;
        EXPECT_EQ(outcome.rows->value(0, outcome.rows->columnIndex(QStringLiteral("loj_nome"))), QStringLiteral("Norte"))
            << c.text;
    }
    // A procedure without parameters is called with no arguments, in Oracle with empty
    // parentheses; it counts the fixture's three stores.
    EXPECT_EQ(openSession()->execute(QStringLiteral("CNC_CONS_LOJA_TOTAL")).rows->value(0, 0), 3);
    EXPECT_EQ(openSession(Dialect::Oracle)->execute(QStringLiteral("CALL CNC_CONS_LOJA_TOTAL()")).rows->value(0, 0), 3);
}

TEST_F(ProcedureTest, WritesReportTheRowsChangedAndNoRows)
{
    const auto session = openSession();
    const auto inserted = session->execute(QStringLiteral("SP_CNC_LOJA_INC 4, 'Leste', 'LJ'"));
    EXPECT_EQ(inserted.rowsAffected, 1);
    // rows is null when the procedure ends without a SELECT, even though it wrote a row.
    EXPECT_FALSE(inserted.rows) << "a guard that only refuses is no result";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Loj_Nome FROM LOJA WHERE Loj_Codigo = 4")), QStringLiteral("Leste"));

    const auto deleted = session->execute(QStringLiteral("SP_CNC_MOV_EXC_LOJA 1"));
    EXPECT_EQ(deleted.rowsAffected, 2);
    // The second delete finds nothing left for store 1: a count of zero, not an error.
    EXPECT_EQ(session->execute(QStringLiteral("SP_CNC_MOV_EXC_LOJA 1")).rowsAffected, 0);

    // Several writes add up; the last SELECT is the result.
    const auto renamed = session->execute(QStringLiteral("SP_CNC_LOJA_RENOMEIA '!', 0"));
    // Four rows: the three fixture stores plus store 4 inserted above.
    EXPECT_EQ(renamed.rowsAffected, 4);
    ASSERT_TRUE(renamed.rows);
    EXPECT_EQ(renamed.rows->rowCount(), 4);
    EXPECT_EQ(renamed.rows->value(0, 0), QStringLiteral("Centro!"));
}

TEST_F(ProcedureTest, ConvertsArgumentsToTheDeclaredTypes)
{
    // CNC_CONS_ECO (@Inteiro INTEGER, @Numero NUMERIC(7,2), @Texto VARCHAR(5), @Codigo CHAR(3),
    //               @Dia DATE, @Momento DATETIME, @Lista LIST) gives back what it received.
    struct Case {
        const char* arguments;
        std::vector<QVariant> expected;
    };
    // A default QVariant is null and marks a column expected as NULL.
    const QVariant null;
    // Traced conversions: 12.345 into NUMERIC(7,2) gives 12.35; 'X  ' into CHAR(3) loses its
    // trailing blanks; a DATE keeps 00:00 of the day; IN(1, 2) arrives as the JSON text "[1,2]";
    // the number 42 into VARCHAR becomes "42"; 'B''C' becomes B'C; 7.9 into INTEGER gives 7; and
    // '' into a number or date gives NULL in both dialects.
    const Case cases[] = {
        {"7, 12.345, 'abc', 'X  ', '31/01/2024 15:20:00', '31/01/2024 15:20:00', IN(1, 2)",
         {7, 12.35, "abc", "X", QDateTime(QDate(2024, 1, 31), QTime(0, 0)),
          QDateTime(QDate(2024, 1, 31), QTime(15, 20)), "[1,2]"}},
        {"'12', '0.5', 42, 'a b', '2024-02-29', '29/02/2024', IN('A','B''C')",
         {12, 0.5, "42", "a b", QDateTime(QDate(2024, 2, 29), QTime(0, 0)), QDateTime(QDate(2024, 2, 29), QTime(0, 0)),
          "[\"A\",\"B'C\"]"}},
        {"7.9, -3, '', '', NULL, NULL, NULL", {7, -3.0, "", "", null, null, null}}, // Oracle: '' is NULL
        {"'', '', NULL, NULL, '', '', IN(5)", {null, null, null, null, null, null, "[5]"}},
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const Case& c : cases) {
            const QString text = callText(dialect, "CNC_CONS_ECO", QLatin1String(c.arguments));
            const auto rows = session->execute(text).rows;
            ASSERT_TRUE(rows) << text.toStdString();
            for (int column = 0; column < rows->columnCount(); ++column) {
                QVariant expected = c.expected[std::size_t(column)];
                // In Oracle an empty text arrives as NULL, so an expected "" is turned into a null
                // before the comparison.
                if (dialect == Dialect::Oracle && expected.typeId() == QMetaType::QString && expected.toString().isEmpty())
                    expected = QVariant();
                const QVariant got = rows->value(0, column);
                // Null-ness is compared on its own, and the values only when one is expected, so a
                // null of any type matches.
                EXPECT_EQ(got.isNull(), expected.isNull()) << text.toStdString() << " column " << column;
                if (!expected.isNull()) {
                    EXPECT_EQ(got, expected) << text.toStdString() << " column " << column << ": "
                                             << got.toString().toStdString();
                }
            }
        }
    }
}

TEST_F(ProcedureTest, RefusesArgumentsItCannotConvert)
{
    struct Case {
        const char* arguments;
        int sqlServer;
        int oracle;
    };
    // Every call passes the seven arguments CNC_CONS_ECO declares, except the last two cases,
    // which pass six and eight to test the count.
    const Case cases[] = {
        {"'abc', 1, 'a', 'b', NULL, NULL, NULL", 8114, 1722},          // no number
        {"1, 'x1', 'a', 'b', NULL, NULL, NULL", 8114, 1722},           // no number
        {"1, 99999.999, 'a', 'b', NULL, NULL, NULL", 8115, 6502},      // beyond NUMERIC(7,2)
        {"1, 1, 'abcdef', 'b', NULL, NULL, NULL", 8152, 6502},         // beyond VARCHAR(5)
        {"1, 1, 'a', 'abcd', NULL, NULL, NULL", 8152, 6502},           // beyond CHAR(3)
        {"1, 1, 'a', 'b', '31/02/2024', NULL, NULL", 241, 1861},       // no such day
        {"1, 1, 'a', 'b', NULL, '01/01/2024 25:00:00', NULL", 241, 1861},
        {"1, 1, 'a', 'b', NULL, 'amanhã', NULL", 241, 1861},
        {"1, 1, 'a', 'b', NULL, NULL", 201, 6550},                      // one missing
        {"1, 1, 'a', 'b', NULL, NULL, NULL, 8", 8144, 6550},           // one too many
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const Case& c : cases) {
            const QString text = callText(dialect, "CNC_CONS_ECO", QLatin1String(c.arguments));
            const Failure failure = failureOf([&] { session->execute(text); });
            EXPECT_EQ(failure.number, dialect == Dialect::Oracle ? c.oracle : c.sqlServer)
                << text.toStdString() << ": " << failure.text.toStdString();
        }
    }
    // Given only one argument, the message names @Numero, the first parameter left without a
    // value.
    const Failure missing = failureOf([&] { openSession()->execute(QStringLiteral("CNC_CONS_ECO 1")); });
    EXPECT_EQ(missing.text, QStringLiteral("Procedure or function 'CNC_CONS_ECO' expects parameter '@Numero', which was not supplied."));
}

TEST_F(ProcedureTest, ReadsListsAndDatesAsTheServersDo)
{
    const auto session = openSession();
    // Store 9 does not exist, so two rows come back, ordered 1 then 3 and not in the list's order.
    const auto listed = session->execute(QStringLiteral("CNC_CONS_LOJA_LISTA IN(3, 1, 9)")).rows;
    ASSERT_EQ(listed->rowCount(), 2);
    EXPECT_EQ(listed->value(0, 0), 1);
    EXPECT_EQ(listed->value(1, 0), 3);
    // A QVariantList bound to "?" is taken as the list argument.
    const auto bound = openSession(Dialect::Oracle)
                           ->execute(QStringLiteral("{CALL CNC_CONS_LOJA_LISTA(?)}"), {QVariantList{2}})
                           .rows;
    ASSERT_EQ(bound->rowCount(), 1);
    EXPECT_EQ(bound->value(0, 1), QStringLiteral("Norte"));

    // @Inicio is a DATE: its time of day is dropped, so the whole first day counts.
    const auto period = session->execute(QStringLiteral("CNC_CONS_MOV_PERIODO '01/02/2024 12:00:00', '29/02/2024 23:59:59'")).rows;
    ASSERT_EQ(period->rowCount(), 2);
    EXPECT_EQ(period->value(0, 0), 11);
    EXPECT_EQ(period->value(1, 0), 12);
    // QDate and QDateTime values bound to "?" are accepted for the date parameters, just as texts
    // are.
    const auto byDates = session->execute(QStringLiteral("CNC_CONS_MOV_PERIODO ?, ?"),
                                          {QDate(2024, 1, 1), QDateTime(QDate(2024, 2, 1), QTime(10, 30))})
                             .rows;
    EXPECT_EQ(byDates->rowCount(), 2);
}

// A list argument is an IN group or its negation; the procedure reads either with in_list,
// comparing as the database compares texts (case and trailing blanks aside).
TEST_F(ProcedureTest, ListsAreInOrNotInGroupsThatInListReads)
{
    // Store 4 has a NULL type, which lets the NOT IN cases show that such a store falls in no
    // group.
    exec(QStringLiteral("INSERT INTO LOJA (Loj_Codigo, Loj_Nome, Loj_Tipo) VALUES (4, 'Sem tipo', NULL)"));
    struct Case {
        const char* arguments;
        QStringList stores;
    };
    const Case cases[] = {
        {"IN('lj')", {"Centro", "Norte"}},
        {"in ('DP', 'XX')", {"Sul"}},
        {"NOT IN ('LJ ')", {"Sul"}}, // a store without a type is in no group
        {"not in('LJ','dp')", {}},
        {"IN()", {}},
        {"NOT IN ()", {"Centro", "Norte", "Sul"}},
        {"", {"Centro", "Norte", "Sul", "Sem tipo"}}, // no list: no filter
        {"NULL", {"Centro", "Norte", "Sul", "Sem tipo"}},
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const Case& c : cases) {
            const QString text = callText(dialect, "CNC_CONS_LOJA_TIPOS", QString::fromLatin1(c.arguments)).trimmed();
            SCOPED_TRACE(text.toStdString());
            const auto rs = session->execute(text).rows;
            QStringList stores;
            // rs can be null when the call returns no rows; the loop guard then leaves the list
            // empty.
            for (int r = 0; rs && r < rs->rowCount(); ++r)
                stores << rs->value(r, 0).toString();
            EXPECT_EQ(stores, c.stores);
        }
    }
}

// in_list over the JSON text a LIST parameter holds, called straight from SQL.
TEST_F(ProcedureTest, InListComparesNumbersAndTextsAndRefusesWhatIsNoList)
{
    const auto session = openSession();
    // Each pair is an SQL expression and the 0 or 1 it must yield: 2 matches 2.0 and the text '2'
    // matches the number 2, while NULL matches nothing, even under not_in, and a NULL list matches
    // every value.
    const std::pair<const char*, int> cases[] = {
        {"in_list(2, '[1, 2.0]')", 1},
        {"in_list(2.5, '[2, 3]')", 0},
        {"in_list('2', '[1, 2]')", 1},
        {"in_list('  ', '[\"\", \"CM\"]')", 1}, // two blanks are the empty code
        {"in_list('Ação', '[\"AÇÃO\"]')", 1},
        {"in_list('Acao', '[\"Ação\"]')", 0},   // accents count
        {"in_list(NULL, '[null, 1]')", 0},
        {"in_list(NULL, '{\"not_in\": [1]}')", 0},
        {"in_list(3, '{\"not_in\": [1, 2]}')", 1},
        {"in_list(3, NULL)", 1},
    };
    for (const auto& [expression, expected] : cases) {
        SCOPED_TRACE(expression);
        const auto rs = session->execute(QStringLiteral("SELECT %1").arg(QString::fromUtf8(expression))).rows;
        ASSERT_TRUE(rs && rs->rowCount() == 1);
        EXPECT_EQ(rs->value(0, 0).toInt(), expected);
    }
    // Neither a plain text nor an object with a key other than not_in counts as a list, and both
    // calls must fail.
    for (const char* notAList : {"in_list(1, 'CM')", "in_list(1, '{\"in\": [1]}')"}) {
        SCOPED_TRACE(notAList);
        EXPECT_NE(failureOf([&] { session->execute(QStringLiteral("SELECT %1").arg(QLatin1String(notAList))); }).number, -1);
    }
}

TEST_F(ProcedureTest, DescribesItsParametersAndRefusesUnknownNames)
{
    const auto session = openSession();
    // The name is given in lowercase and still found; parameters come back in declared order, with
    // sizes for the text types.
    const auto params = session->procedureParameters(QStringLiteral("sp_cnc_loja_inc"));
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].name, QStringLiteral("@Codigo"));
    EXPECT_EQ(params[0].type, ParamType::Integer);
    EXPECT_EQ(params[1].type, ParamType::VarChar);
    EXPECT_EQ(params[1].size, 40);
    EXPECT_EQ(params[2].type, ParamType::Char);
    EXPECT_EQ(params[2].size, 2);
    const auto echo = session->procedureParameters(QStringLiteral("CNC_CONS_ECO"));
    EXPECT_EQ(echo[1].type, ParamType::Numeric);
    // NUMERIC(7,2) is described with precision 7 and scale 2.
    EXPECT_EQ(echo[1].precision, 7);
    EXPECT_EQ(echo[1].scale, 2);
    EXPECT_EQ(echo[4].type, ParamType::Date);
    EXPECT_EQ(echo[5].type, ParamType::DateTime);
    EXPECT_EQ(echo[6].type, ParamType::List);
    // A procedure without parameters is described by an empty vector, not by a failure.
    EXPECT_TRUE(session->procedureParameters(QStringLiteral("CNC_CONS_LOJA_TOTAL")).empty());

    // An unknown name fails with SQL Server's number 2812 and its message; the same unknown call
    // in Oracle fails with 6550.
    const Failure unknown = failureOf([&] { session->procedureParameters(QStringLiteral("CNC_CONS_NADA")); });
    EXPECT_EQ(unknown.number, 2812);
    EXPECT_EQ(unknown.text, QStringLiteral("Could not find stored procedure 'CNC_CONS_NADA'."));
    EXPECT_EQ(failureOf([&] { openSession(Dialect::Oracle)->execute(QStringLiteral("CALL CNC_CONS_NADA(1)")); }).number, 6550);
}

} // namespace
