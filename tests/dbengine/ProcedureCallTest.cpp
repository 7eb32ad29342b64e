// Procedure calls in every form the client sends, and their argument values.

#include "dbengine/dialect/Dialect.h"

#include <gtest/gtest.h>

using namespace dbengine;

namespace {

// Short names keep the case tables on one line each.
constexpr Dialect SS = Dialect::SqlServer;
constexpr Dialect ORA = Dialect::Oracle;

// Values written so that a type mix-up shows: texts quoted, lists in brackets.
std::string show(const QVariant& v)
{
    // Null comes first, so a null value prints as NULL whatever its type.
    if (v.isNull())
        return "NULL";
    // NOT IN arrives as a map whose excluded list sits under `kExcludedListKey`. It is printed as
    // that list behind '!', e.g. NOT IN ('CO') prints !['CO'].
    if (v.typeId() == QMetaType::QVariantMap)
        return "!" + show(v.toMap().value(QString::fromLatin1(kExcludedListKey)));
    // `out.size() > 1` means an item already follows the '[', so commas go only between items.
    if (v.typeId() == QMetaType::QVariantList) {
        std::string out = "[";
        for (const QVariant& item : v.toList())
            out += (out.size() > 1 ? "," : "") + show(item);
        return out + "]";
    }
    // Texts are printed without re-escaping, so the literal 'O''Neil' shows as 'O'Neil'.
    if (v.typeId() == QMetaType::QString)
        return "'" + v.toString().toStdString() + "'";
    // The 'd' prefix tells doubles from integers. 3.25 prints d3.25, and 99999999999999999999, too
    // big for a 64-bit integer, prints d1e+20.
    if (v.typeId() == QMetaType::Double)
        return "d" + v.toString().toStdString();
    return v.toString().toStdString();
}

// Arguments are joined by spaces, not commas, since commas occur inside printed values such as
// 'a,b'.
std::string show(const ProcedureCall& call)
{
    std::string out = call.name.toStdString() + "(";
    for (size_t i = 0; i < call.args.size(); ++i)
        out += (i ? " " : "") + show(call.args[i]);
    return out + ")";
}

TEST(ProcedureCall, EveryFormAndArgumentKind)
{
    struct Case {
        Dialect dialect;
        const char* text;
        std::vector<QVariant> parameters;
        const char* expected;
    };
    // Empty slots between or after commas and DEFAULT become NULL, and a bare word is read as
    // text. EXEC, EXECUTE and a dbo. prefix are dropped, brackets keep a spaced name whole, and a
    // leading comment is skipped. '?' takes the next bound parameter in order, literals in between
    // taking none.
    const Case cases[] = {
        {SS, "CNC_CONS_SC", {}, "CNC_CONS_SC()"},
        {SS, "  CNC_CONS_LOJA  'a,b', 5", {}, "CNC_CONS_LOJA('a,b' 5)"},
        {SS, "X 'O''Neil', '', -5, +2, 3.25, -.5, NULL, null", {}, "X('O'Neil' '' -5 2 d3.25 d-0.5 NULL NULL)"},
        {SS, "X '01/02/2024', '01/02/2024 23:59:59'", {}, "X('01/02/2024' '01/02/2024 23:59:59')"},
        {SS, "X IN('A','B'), 1", {}, "X(['A','B'] 1)"},
        {SS, "X in ( 1, 2 ,3 ), IN(), IN('it''s, ok')", {}, "X([1,2,3] [] ['it's, ok'])"},
        {SS, "X NOT IN ('CO'), not in(1, 2), NOT IN()", {}, "X(!['CO'] ![1,2] ![])"},
        {SS, "X 'a', , 'b',", {}, "X('a' NULL 'b' NULL)"},
        {SS, "X abc, DEFAULT", {}, "X('abc' NULL)"}, // T-SQL reads a bare word as a text
        {SS, "X 'a'; ", {}, "X('a')"},
        {SS, "X 99999999999999999999", {}, "X(d1e+20)"},
        {SS, "EXEC dbo.X 1", {}, "X(1)"},
        {SS, "execute [X Y] 'a'", {}, "X Y('a')"},
        {SS, "X ?, 'lit', ?", {QVariant(7), QVariant("t")}, "X(7 'lit' 't')"},
        {SS, "{CALL X(?, ?)}", {QVariant(1), QVariant()}, "X(1 NULL)"},
        {SS, "-- a note\nX 1", {}, "X(1)"},
        {ORA, "CALL CNC_CONS_SC()", {}, "CNC_CONS_SC()"},
        {ORA, "CALL X('a, b', IN('A','B'), -1.5, NULL)", {}, "X('a, b' ['A','B'] d-1.5 NULL)"},
        {ORA, "CALL X(NOT IN ('  ', 'CM'))", {}, "X(!['  ','CM'])"},
        {ORA, "call X", {}, "X()"},
        {ORA, "{CALL X( ?, ?)}", {QVariant("p"), QVariant(2.5)}, "X('p' d2.5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A thrown `EngineError` is reported as a failure with its message rather than ending the
        // run.
        try {
            const auto call = parseProcedureCall(QString::fromUtf8(c.text), c.dialect, c.parameters);
            // No value means the text was taken as plain SQL. The fatal assert stops the test
            // there, so `*call` is never read empty.
            ASSERT_TRUE(call.has_value());
            EXPECT_EQ(show(*call), c.expected);
        } catch (const EngineError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(ProcedureCall, SqlStatementsAreNoCalls)
{
    // Statements, empty and blank text, and a parenthesised query all read as SQL. Under Oracle
    // even "X 1" does, since only the CALL forms count.
    const std::pair<Dialect, const char*> cases[] = {
        {SS, "SELECT 1"},
        {SS, "  select * from t"},
        {SS, "/* why */ INSERT INTO t VALUES (1)"},
        {SS, "UPDATE t SET a = 1"},
        {SS, "DELETE FROM t"},
        {SS, "WITH c AS (SELECT 1) SELECT * FROM c"},
        {SS, "(SELECT 1) UNION (SELECT 2)"},
        {SS, "BEGIN TRANSACTION"},
        {SS, ""},
        {SS, "   "},
        {ORA, "SELECT 1 FROM DUAL"},
        {ORA, "X 1"}, // Oracle takes procedure calls only in its CALL form
    };
    for (const auto& [dialect, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseProcedureCall(QString::fromUtf8(text), dialect).has_value());
    }
}

// Each bad call must throw `EngineError` with the dialect's native number. Any return, a call or
// plain SQL, counts as a failure.
TEST(ProcedureCall, BadArgumentsAreSyntaxErrorsNeverHangs)
{
    struct Case {
        Dialect dialect;
        const char* text;
        std::vector<QVariant> parameters;
        int native;
    };
    // An unclosed quote gives 105 for SQL Server and 1756 for Oracle, as in the mapping table. A
    // bound-parameter shortfall in "{CALL X(?, ?)}" gives a different number in each dialect.
    const Case cases[] = {
        {SS, "X 'abc", {}, 105},
        {SS, "X 'it''s", {}, 105},
        {SS, "X 1, 'a,b", {}, 105},
        {ORA, "CALL X('abc)", {}, 1756},
        {SS, "X IN('A','B'", {}, 102},
        {SS, "X IN('A','B', 1", {}, 102},
        {ORA, "CALL X(IN('A','B'), 1", {}, 907},
        {ORA, "CALL X(1", {}, 907},
        {ORA, "{CALL X(1}", {}, 907},
        {SS, "X 1 2", {}, 102},
        {SS, "X(1)", {}, 102},
        {SS, "X 1 + 2", {}, 102},
        {SS, "X @p", {}, 137},
        {SS, "X IN(IN(1))", {}, 102},
        {SS, "X NOT IN ('CO'", {}, 102},
        {SS, "X NOT ('CO')", {}, 102},
        {SS, "X IN(NOT IN (1))", {}, 102},
        {ORA, "CALL X(NOT IN ('CO')", {}, 907},
        {ORA, "CALL X(NOT 'CO')", {}, 904},
        {ORA, "CALL X(abc)", {}, 904},
        {ORA, "CALL X(1) extra", {}, 933},
        {SS, "{CALL X(?, ?)}", {QVariant(1)}, 8178},
        {ORA, "{CALL X(?, ?)}", {}, 1008},
        {SS, "{CALL X(1)", {}, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const auto call = parseProcedureCall(QString::fromUtf8(c.text), c.dialect, c.parameters);
            ADD_FAILURE() << "parsed as " << (call ? show(*call) : "SQL");
        } catch (const EngineError& e) {
            EXPECT_EQ(e.nativeNumber(), c.native) << e.what();
        }
    }
}


// Calls with literal arguments only, as the client writes nearly all of them, are read by
// a short way of their own: each must come out as the general reading, which a comment
// before the call leads to, gives it (values, their types, and the error of a bad one).
TEST(ProcedureCall, LiteralCallsReadAsTheGeneralReadingReadsThem)
{
    // Renders a reading so that two can be compared in full. It covers the printed call, each
    // argument's type name, whether a text is a null `QString` rather than an empty one, or else
    // the error's number and text, or "SQL".
    const auto outcome = [](const QString& text) {
        try {
            const auto call = parseProcedureCall(text, SS);
            if (!call)
                return std::string("SQL");
            std::string out = show(*call);
            for (const QVariant& arg : call->args) {
                const bool nullText = arg.typeId() == QMetaType::QString && arg.toString().isNull();
                const char* type = arg.metaType().name();
                out += std::string(" ") + (type ? type : "none") + (nullText ? "(null)" : "");
            }
            return out;
        } catch (const EngineError& e) {
            return "error " + std::to_string(e.nativeNumber()) + ": " + e.text().toStdString();
        }
    };
    // Cases span spacing, every quoting trick, integers around the 64-bit edge, hex and signs, bad
    // separators and junk after values. They also include texts that are not calls at all, such as
    // SELECT and go.
    const char* const cases[] = {
        "CNC_CONS_CDET  100001 , '01', '05/03/2024'   ",
        "CNC_Concil_Manual_Trans_Inc        12, 100001, '01', '05/03/2024 10:00:00'",
        "CNC_CONS_FCONT 3, 2024",
        "X 'O''Neil', '', '''', '''''', 'a,b', 'it''s'''",
        "X 'é ü', 'tab\there', 'a; b'",
        "X -5, 0, -0, 007, 123456789012345678, -123456789012345678",
        "X 1234567890123456789, -1234567890123456789, 99999999999999999999",
        "X 3.25, -.5, 1e3, 0x1F, +2, - 5",
        "X NULL, null, DEFAULT, abc",
        "X N'abc', [a b], \"q\"",
        "EXEC X 1",
        "execute X 'a'",
        "EXEC dbo.X 1",
        "X",
        "X ;",
        "X 'a';;  ",
        "X\t1,\n'a'\r\n",
        "X'a'",
        "X 1,",
        "X 1,,2",
        "X , 1",
        "X 1 ;2",
        "X 1 2",
        "X 1-2",
        "X 12abc",
        "X 'abc",
        "X 'a' 'b'",
        "X 'a'b",
        "X NULL'a'",
        "X(1)",
        "X 1 -- note",
        "X /* note */ 1",
        "X ?",
        "X @p",
        "X$ 1",
        "Xé 1",
        "X IN('A'), 1",
        "EXEC",
        "SELECT 1",
        "go",
        "print 'x'",
        "EXEC go 1",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const QString call = QString::fromUtf8(text);
        // The leading comment sends the same text down the general reading; both results must
        // match exactly, errors included.
        EXPECT_EQ(outcome(call), outcome(QStringLiteral("/* the general reading */ ") + call));
    }
}

} // namespace
