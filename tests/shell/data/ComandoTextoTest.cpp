/*
 * Checks the helpers that turn a command's text into SQL. fnSepararArgumentos splits the argument
 * text, and fnAplicarParametros fills a template's #NAME# placeholders from those arguments.
 * fnChamadaOracle and fnChamadaOraclePreparada build CALL forms, and fnEhInstrucaoSQL tells a
 * statement from a procedure call. fnValorNumerico and fnValorLiteral read parameter values from
 * literals. The refusals tested here are RunTimeError number 5.
 */
#include "platform/error/RunTimeError.h"
#include "shell/data/ComandoTexto.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ComandoTexto, SplitsArgumentsKeepingLiteralsAndInGroupsWhole)
{
    // A comma inside a quoted literal, after a doubled quote or inside an IN(...) group does not
    // split. Empty arguments between commas are dropped, and blanks after a comma are dropped
    // while blanks before it stay. IN opens a group only as a word followed by a parenthesis, so
    // "xin, (1, 2)" splits at both commas.
    const std::pair<QString, QStringList> casos[] = {
        {"'a,b', 5", {"'a,b'", "5"}},
        {"IN('A','B'), 1", {"IN('A','B')", "1"}},
        {"a,,b", {"a", "b"}},
        {"1 , 2", {"1 ", "2"}}, // a plain argument keeps the blanks before its comma
        {"'O''Brien, Jr.', 2", {"'O''Brien, Jr.'", "2"}},
        {"'it''s'", {"'it''s'"}},
        {"in('a)', 'b'), 'c'", {"in('a)', 'b')", "'c'"}},
        {"x NOT In(1, 2), 3", {"x NOT In(1, 2)", "3"}},
        {"IN(1), 2, 3", {"IN(1)", "2", "3"}},             // a group ends with its argument
        {"1, x in(2, 3), 4", {"1", "x in(2, 3)", "4"}},   // a group after a plain argument
        {"a, b IN(c", {"a", "b IN(c"}},                  // the last argument runs to the end
        {"xin, (1, 2)", {"xin", "(1", "2)"}},             // "in" before a comma opens nothing
        {"NULL, '01/02/2024', 3.5", {"NULL", "'01/02/2024'", "3.5"}},
        {"x", {"x"}},
        {"", {}},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(fnSepararArgumentos(texto), esperado) << texto.toStdString();
}

TEST(ComandoTexto, UnclosedLiteralOrInGroupRefusesTheCommand)
{
    // "'a''b, 2" stays unclosed because the doubled quote is read as an escaped quote, not as the
    // literal's end.
    for (const QString texto : {"'abc, 2", "'a''b, 2", "IN('A', 'B', 3"}) {
        try {
            fnSepararArgumentos(texto);
            ADD_FAILURE() << "accepted " << texto.toStdString();
        } catch (const RunTimeError& erro) {
            EXPECT_EQ(erro.number(), 5) << texto.toStdString();
        }
    }
}

TEST(ComandoTexto, FillsPlaceholdersInOrderAndAppendsTheRest)
{
    struct Caso {
        QString modelo;
        QStringList args;
        QString esperado;
    };
    // Each distinct placeholder takes the next argument and a repeated one reuses it, so #A#, #B#,
    // #A# with 1, 2 gives 1, 2, 1. Leftover arguments follow one added blank, joined by ", ".
    // #ORNTOP# keeps only the number after TOP, and an empty one becomes NULL. In the #ntop# case
    // the template's text comes out upper-cased while the filled 'v' keeps its case.
    const Caso casos[] = {
        {"P #A#, #B#, #A#", {"1", "2"}, "P 1, 2, 1"},
        {"P #A#, #B#, #A#", {"1", "2", "3"}, "P 1, 2, 1 3"},
        {"PHYS", {"a", "b"}, "PHYS a, b"},
        {"NAME ", {"a", "b"}, "NAME  a, b"},
        {"select #ntop# x from t where a = #A#", {"TOP 10", "'v'"}, "SELECT TOP 10 X FROM T WHERE A = 'v'"},
        {"SELECT * FROM T WHERE ROWNUM <= #ORNTOP# AND A = #A#", {"top 5", "1"}, "SELECT * FROM T WHERE ROWNUM <= 5 AND A = 1"},
        {"SELECT * FROM T WHERE ROWNUM <= #ORNTOP#", {""}, "SELECT * FROM T WHERE ROWNUM <= NULL"},
        {"SELECT #NTOP# * FROM T", {"TOP 3"}, "SELECT TOP 3 * FROM T"}, // the row limit alone: sent as filled
        {"P #A#, #B#", {"'x#y'", "2"}, "P 'x#y', 2"},                  // a # in a value is no placeholder
    };
    for (const auto& caso : casos) {
        // The arguments as views of a command's text come out the same.
        ArgumentosDoTexto vistas;
        for (const QString& arg : caso.args)
            vistas.append(arg);
        EXPECT_EQ(fnAplicarParametros(caso.modelo, vistas), caso.esperado) << caso.modelo.toStdString();
        QStringList args = caso.args;
        // The list form removes each argument it uses or appends, which the next check relies on.
        EXPECT_EQ(fnAplicarParametros(caso.modelo, &args), caso.esperado) << caso.modelo.toStdString();
        EXPECT_TRUE(args.isEmpty()) << "the arguments are consumed";
    }
    // A null list is accepted when the template has no placeholder.
    EXPECT_EQ(fnAplicarParametros("CNC_CONS_SC", nullptr), "CNC_CONS_SC");
}

TEST(ComandoTexto, PlaceholderWithoutArgumentFails)
{
    QStringList um = {"1"};
    // Two placeholders with one argument throw, and so does a placeholder with a null list.
    EXPECT_THROW(fnAplicarParametros("P #A#, #B#", &um), RunTimeError);
    EXPECT_THROW(fnAplicarParametros("P #A#", nullptr), RunTimeError);
}

TEST(ComandoTexto, OracleCallFormsAndStatementTest)
{
    // The blanks between the name and its arguments are dropped and the arguments go inside the
    // parentheses; a name alone gets empty ones.
    EXPECT_EQ(fnChamadaOracle("CNC_CONS_SC"), "CALL CNC_CONS_SC()");
    EXPECT_EQ(fnChamadaOracle("CNC_CONS_LOJA  1, 'a'"), "CALL CNC_CONS_LOJA(1, 'a')");
    // The prepared form is wrapped in braces. The command's own arguments win over the given
    // marker list, which is used as written, leading blank included, only when the command has
    // none.
    EXPECT_EQ(fnChamadaOraclePreparada("SP_X  ?, ?", " ?, ?"), "{CALL SP_X(?, ?)}");
    EXPECT_EQ(fnChamadaOraclePreparada("SP_X", " ?, ?"), "{CALL SP_X( ?, ?)}");

    // Only the first word decides, case ignored, so SQL words inside a procedure's literal
    // argument do not count.
    const std::pair<QString, bool> instrucoes[] = {
        {"SELECT * FROM T", true},
        {"update T set a = 1", true},
        {"CNC_CONS_LOJA 'select x'", false}, // a value's words do not make a statement
        {"CNC_CONS_LOJA 1", false},
        {"INSERT INTO T VALUES ('a')", true},
    };
    for (const auto& [texto, instrucao] : instrucoes)
        EXPECT_EQ(fnEhInstrucaoSQL(texto), instrucao) << texto.toStdString();
}

TEST(ComandoTexto, ParameterValuesFromLiterals)
{
    // The leading number is read and the rest ignored, with leading blanks and an exponent
    // allowed; text with no leading number, or empty text, gives 0.
    const std::pair<QString, double> numeros[] = {{"12.5", 12.5}, {"7abc", 7}, {"abc", 0}, {" -3", -3}, {"", 0}, {"1e2", 100}};
    for (const auto& [texto, numero] : numeros)
        EXPECT_DOUBLE_EQ(fnValorNumerico(texto), numero) << texto.toStdString();

    // Outer blanks are trimmed, the enclosing quotes removed and each doubled quote halved, so
    // '''' gives one quote; unquoted text comes back as it is.
    const std::pair<QString, QString> literais[] = {{" 'abc' ", "abc"}, {"'O''Brien'", "O'Brien"}, {"5", "5"}, {"''", ""},
                                                 {"''''", "'"}, {"'a''''b'", "a''b"}};
    for (const auto& [texto, valor] : literais)
        EXPECT_EQ(fnValorLiteral(texto), valor) << texto.toStdString();
}
