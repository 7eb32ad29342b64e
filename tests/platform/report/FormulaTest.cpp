/*
 * Tests the report formula language from text to result. parseFormula builds a tree that the other
 * functions walk. formulaToSql turns a selection formula into a parameterised SQL condition on one
 * view, and evaluateCondition tests it in memory, both reading formulas, parameters and fields
 * through a FormulaScope. parseFormulaValue reads single literals. compile with a Binder, then
 * evaluate with an EvalContext, works out computed fields. Every failure is a FormulaError
 * carrying a message and the character position where the formula goes wrong.
 */
#include "platform/report/Expression.h"
#include "platform/report/Format.h"
#include "platform/report/Formula.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The one view a selection formula may name. The cases show it matched without regard to case, a
// field of any other view refused, and a field with no view taken as this one's.
const QString kView = QStringLiteral("VW_REL_DIARIO_AUX_LIQ_ADM");

// Both callbacks ignore the node and always return the captured values, so every {@...} and every
// {?...} reads the same. The field callback is left unset. The capture is by value, so the scope
// stays usable after return.
FormulaScope scopeWith(QVariant formula, QVariant parameter)
{
    FormulaScope scope;
    scope.formula = [formula](const FormulaNode&) { return formula; };
    scope.parameter = [parameter](const FormulaNode&) { return parameter; };
    return scope;
}

// Parses and translates in one call, so errors from either step reach the caller as a
// FormulaError. The tree stays alive as a local while formulaToSql walks it.
SqlCondition toSql(const QString& formula, const FormulaScope& scope = {})
{
    const FormulaTree tree = parseFormula(formula);
    return formulaToSql(tree.get(), kView, scope);
}

} // namespace

TEST(SelectionFormula, TranslatesToParameterisedSql)
{
    struct Case {
        const char* formula;
        const char* sql;
        std::vector<QVariant> parameters;
    };
    // Empty or blank text yields no SQL and no parameters. Each comparison and each AND/OR is
    // wrapped in parentheses, and every literal becomes a ? bound in order of appearance. "in a to
    // b" becomes >= and <= on the same column. Date literals are bound as "yyyy-MM-dd HH:mm:ss"
    // text, and a doubled quote inside quotes reads as one. A condition that is constant true
    // becomes 1 = 1, and one that is false becomes 1 = 0.
    const Case cases[] = {
        {"", "", {}},
        {"   \n\t ", "", {}},
        // What the auxiliary ledger prints build: every value goes in as a parameter.
        {"{VW_REL_DIARIO_AUX_LIQ_ADM.Adm_Codigo_Admin} = '7' and {VW_REL_DIARIO_AUX_LIQ_ADM.Loj_Numero_loja} = 25 and "
         " {VW_REL_DIARIO_AUX_LIQ_ADM.DataPrevPrimLiq} in  DateTime (2004, 3, 5,0,0,0) to  DateTime (2004, 3, 31,23,59,59) ",
         "(((Adm_Codigo_Admin = ?) AND (Loj_Numero_loja = ?)) AND (DataPrevPrimLiq >= ? AND DataPrevPrimLiq <= ?))",
         {QString("7"), qlonglong(25), QString("2004-03-05 00:00:00"), QString("2004-03-31 23:59:59")}},
        // The view name is matched without regard to case; a field without a view is the view's.
        {"{vw_rel_diario_aux_liq_adm.X} <> 'a''b' OR {Y} >= -3", "((X <> ?) OR (Y >= ?))", {QString("a'b"), qlonglong(-3)}},
        {"not ({X} < 1.5 or {X} > \"x\"\"y\")", "NOT (((X < ?) OR (X > ?)))", {1.5, QString("x\"y")}},
        {"NOT {X} <= Date (2024, 2, 29)", "NOT ((X <= ?))", {QString("2024-02-29 00:00:00")}},
        // "and" binds tighter than "or"; parentheses change that.
        {"{A}=1 or {B}=2 and {C}=3", "((A = ?) OR ((B = ?) AND (C = ?)))", {qlonglong(1), qlonglong(2), qlonglong(3)}},
        {"({A}=1 or {B}=2) and {C}=3", "(((A = ?) OR (B = ?)) AND (C = ?))", {qlonglong(1), qlonglong(2), qlonglong(3)}},
        // Formulas and parameters of the report stand as values too.
        {"{X} = {@selLoja} and {Y} = {?@LOJA}", "((X = ?) AND (Y = ?))", {QString("Centro"), qlonglong(12)}},
        {"True", "1 = 1", {}},
        {"{@flag}", "1 = 0", {}},
    };
    FormulaScope scope = scopeWith(QString("Centro"), qlonglong(12));
    // Only {@flag} reads false, which is what yields "1 = 0". Every other formula reads "Centro",
    // and the parameter callback kept from scopeWith still gives 12 for {?@LOJA}.
    scope.formula = [](const FormulaNode& n) { return n.name == "flag" ? QVariant(false) : QVariant(QString("Centro")); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const SqlCondition sql = toSql(QString::fromUtf8(c.formula), scope);
        EXPECT_EQ(sql.text, QString(c.sql));
        EXPECT_EQ(sql.parameters, c.parameters);
    }
}

TEST(SelectionFormula, ErrorsSayWhereTheFormulaIsWrong)
{
    struct Case {
        const char* formula;
        int position;
        const char* message; // a piece of the message
    };
    // Positions count characters from 1. In "{X} = " the error is at 7, one past the six
    // characters, where a value was awaited. In "{X} 1" it is at 5, on the "1". In "{X = 1" it is
    // at 1, where the unclosed brace opens.
    const Case cases[] = {
        {"{X} = ", 7, "esperado um campo, um valor"},
        {"{X} = 1 and", 12, "esperado um campo"},
        {"{X} 1", 5, "esperado \"and\", \"or\" ou o fim"},
        {"({X} = 1", 9, "esperado \")\""},
        {"{X = 1", 1, "falta \"}\""},
        {"{X} = 'abc", 7, "aspa de fechamento"},
        {"{X} == 1", 6, "esperado um campo"},
        {"{X} in 1 2", 10, "esperado \"to\""},
        {"{X} = DateTime (2004, 2, 30, 0, 0, 0)", 7, "data ou hora inválida"},
        {"{X} = DateTime (2004, 2, 3, 25, 0, 0)", 7, "data ou hora inválida"},
        {"{X} = DateTime (2004, 2)", 24, "3 ou 6 números"},
        {"{X} = DateTime (2004, 'a', 1)", 23, "número inteiro"},
        {"{X} = 1 xor {Y} = 2", 9, "palavra desconhecida \"xor\""},
        {"{X} = 12abc", 7, "número mal formado"},
        {"{X} = 1 ! {Y}", 9, "caractere inesperado"},
        {"{X} = Left({Y}, 2)", 7, "contas, funções e IF não cabem"},
        {"{X} = 1 + 2", 9, "contas, funções e IF não cabem"},
        {"{Outra.X} = 1", 1, "não é de VW_REL_DIARIO_AUX_LIQ_ADM"},
        {"{X.Y.Z} = 1", 1, "nome de campo inválido"},
        {"{X}", 1, "operador de comparação"},
        {"{X} = 1 and {Y}", 13, "operador de comparação"},
        {"'abc'", 1, "verdadeiro ou falso"},
        {"{X} = -'a'", 8, "número depois de \"-\""},
        {"{@} = 1", 1, "nome inválido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        try {
            // Formulas and parameters resolve to 1, so each error comes from the formula's own
            // text.
            toSql(QString::fromUtf8(c.formula), scopeWith(1, 1));
            // ADD_FAILURE, not FAIL, so the remaining cases still run when one is wrongly
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const FormulaError& e) {
            EXPECT_EQ(e.position(), c.position) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

TEST(SelectionFormula, EvaluatesConditionsLikeTheDatabaseCompares)
{
    struct Case {
        const char* formula;
        bool expected;
    };
    const QDateTime ref(QDate(2004, 3, 5), QTime(0, 0));
    FormulaScope scope;
    // "analitico" reads true and "nulo" reads Null. Any other formula reads "A", every parameter
    // reads 3, and every field reads ref, midnight on 5 March 2004.
    scope.formula = [](const FormulaNode& n) -> QVariant {
        if (n.name == "analitico")
            return true;
        if (n.name == "nulo")
            return QVariant();
        return QString("A");
    };
    scope.parameter = [](const FormulaNode&) { return QVariant(qlonglong(3)); };
    scope.field = [ref](const FormulaNode&) { return QVariant(ref); };
    // An empty formula is true, so it keeps every row. The integer parameter 3 equals 3.0. A date
    // field is compared with text as a moment: "00:00:01" is one second past ref, so "<" holds. A
    // Null makes both "=" and "<>" false, so their OR is false.
    const Case cases[] = {
        {"", true},
        {"{@analitico}", true},
        {"not {@analitico}", false},
        {"{@analitico} = False", false},
        {"{@tipo} = 'A' and {?P} in 1 to 3", true},
        {"{?P} in 4 to 9 or {?P} < 3", false},
        {"{?P} = 3.0", true},
        {"{V.Data} = DateTime (2004, 3, 5, 0, 0, 0)", true},
        {"{V.Data} < '2004-03-05 00:00:01'", true},
        {"{@nulo} = 'A' or {@nulo} <> 'A'", false}, // a Null compares neither equal nor unequal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(evaluateCondition(parseFormula(c.formula).get(), scope), c.expected);
    }
    // Comparing the number parameter with text is an error, not a false result.
    EXPECT_THROW(evaluateCondition(parseFormula("{?P} = 'x'").get(), scope), FormulaError);
}

TEST(SelectionFormula, FormulaEntryValuesAreSingleLiterals)
{
    // Exactly one literal is read, with the space around it dropped.
    EXPECT_EQ(parseFormulaValue(" 'ZWQ - TALVORA'"), QVariant(QString("ZWQ - TALVORA")));
    EXPECT_EQ(parseFormulaValue("True"), QVariant(true));
    EXPECT_EQ(parseFormulaValue(" 250"), QVariant(qlonglong(250)));
    EXPECT_EQ(parseFormulaValue("'de 01/03/2026 ate 31/03/2026'"), QVariant(QString("de 01/03/2026 ate 31/03/2026")));
    // A DateTime of three numbers is a date, shown as dd/MM/yyyy by formulaValueText.
    EXPECT_EQ(formulaValueText(parseFormulaValue("DateTime (2004, 3, 5)")), "05/03/2004");
    // A name with a quote of its own, put between quotes as it is, stays whole.
    EXPECT_EQ(parseFormulaValue("'Drogaria D'Ávila'"), QVariant(QString("Drogaria D'Ávila")));
    // Refused: empty text, a bare word, two literals, a field, a comparison, and a number with a
    // comma for its decimal point.
    for (const char* bad : {"", "abc", "'a' 'b", "{X}", "1 = 1", "10,5"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseFormulaValue(bad), FormulaError);
    }
}

namespace {

// Fields of one row, for the formulas of computed fields: {Valor} 1234.5, {Qtde} 3,
// {Nome} "Loja Centro", {Data} 05/03/2004 10:30, {Vazio} Null.
class RowBinder : public Binder {
public:
    // Names are matched lowercased, so {VALOR} binds like {Valor}. A known name gets a constant,
    // which fixes the row at compile time. "vazio" keeps the Expr without a constant, which the
    // cases read as Null ({Vazio} + 1 gives ""). Any other name goes to Binder::field, which the
    // error cases expect to refuse ({Loja}).
    Expr field(const FormulaNode& node) override
    {
        Expr e;
        // The node's position is carried over so errors about this field point into the formula
        // text.
        e.position = node.position;
        const QString name = node.name.toLower();
        if (name == "valor")
            e.constant = Value::of(*Decimal::fromText(QStringLiteral("1234.5")), true);
        else if (name == "qtde")
            e.constant = Value::of(3LL);
        else if (name == "nome")
            e.constant = Value::of(QString("Loja Centro"));
        else if (name == "data")
            e.constant = Value::of(QDate(2004, 3, 5), QTime(10, 30));
        else if (name != "vazio")
            return Binder::field(node);
        return e;
    }
    // Every {@...} reads 250, the band step in the Floor case.
    Value formula(const FormulaNode&) override { return Value::of(250LL); }
};

// A context with no row: columns, fields and summaries are all empty, and today is fixed so
// CurrentDate() gives the same text on every run.
class Today : public EvalContext {
public:
    Value column(int, dbengine::ColumnType) const override { return {}; }
    Value field(int) const override { return {}; }
    Value summary(int, bool) const override { return {}; }
    Value today() const override { return Value::of(QDate(2026, 3, 31)); }
};

QString valueOf(const QString& formula)
{
    RowBinder binder;
    // The result is shown through valueText. The cases show decimals with two places and a comma
    // ("0,33" for 1/3), whole numbers without places, and dates as dd/MM/yyyy.
    return valueText(evaluate(compile(*parseFormula(formula), binder), Today()));
}

} // namespace

TEST(ComputedFields, ComputeNumbersTextsDatesAndConditions)
{
    struct Case {
        const char* formula;
        const char* expected;
    };
    // Traced: 1234.5 × 3 = 3703.5, shown "3.703,50". (1234.5 − 234.5) / 4 = 250. Floor(1234.5,
    // 250) is 1000, the largest multiple of 250 not above it. Round(2.345, 2) = 2.35 and
    // Truncate(2.349, 2) = 2.34, adding to 4.69. 5 March + 30 days is 4 April, with the time kept.
    // The Friday gives DayOfWeek 6, so Sunday counts as 1.
    const Case cases[] = {
        {"{Valor} * {Qtde}", "3.703,50"},
        {"({Valor} - 234.5) / 4", "250,00"},
        {"{Qtde} * 2 + 1", "7"},
        {"1 / 3", "0,33"},
        {"{Valor} / 0", ""}, // a share of nothing is nothing
        {"-{Valor}", "-1.234,50"},
        {"{Vazio} + 1", ""},
        {"Floor({Valor}, {@ValorSalto})", "1.000,00"}, // the value range of a band 250 wide
        {"Round(2.345, 2) + Truncate(2.349, 2)", "4,69"},
        {"Abs(-7)", "7"},
        {"UpperCase({Nome}) & ' - ' & Left({Nome}, 4)", "LOJA CENTRO - Loja"},
        {"Mid({Nome}, 6) + '!'", "Centro!"},
        {"Length(Trim('  ab  '))", "2"},
        {"Replace({Nome}, 'Loja', 'Filial')", "Filial Centro"},
        {"'Qtde: ' & {Qtde}", "Qtde: 3"},
        {"ToText({Valor}, '000000.0')", "001234,5"},
        {"ToNumber('12,5') * 2", "25,00"},
        {"IF {Valor} > 1000 THEN 'alto' ELSE 'baixo'", "alto"},
        {"IF {Qtde} = 2 THEN 'dois' ELSE IF {Qtde} = 3 THEN 'três' ELSE 'outro'", "três"},
        {"IF {Vazio} = 1 THEN 'sim'", ""},
        {"IsNull({Vazio}) and not IsNull({Nome})", "True"},
        {"Coalesce({Vazio}, 'nada')", "nada"},
        {"{Data} + 30", "04/04/2004 10:30:00"},
        {"Date({Data})", "05/03/2004"},
        {"Date(Year({Data}), Month({Data}), 1)", "01/03/2004"},
        {"DateAdd('m', 1, Date({Data}))", "05/04/2004"},
        {"DateDiff('d', Date(2004, 3, 1), Date({Data}))", "4"},
        {"Date(2004, 3, 31) - Date(2004, 3, 1)", "30"},
        {"MonthName({Data}) & '/' & Year({Data})", "Março/2004"},
        {"MonthName(12, True)", "Dez"},
        {"DayOfWeek({Data})", "6"},
        {"CurrentDate()", "31/03/2026"},
        {"{Nome} in 'A' to 'M'", "True"},
        {"'Ávila' < 'Azevedo'", "True"}, // the order of the language, not of the codes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(valueOf(QString::fromUtf8(c.formula)), QString::fromUtf8(c.expected));
    }
}

TEST(ComputedFields, ErrorsSayWhatFailedAndWhere)
{
    struct Case {
        const char* formula;
        int position;
        const char* message;
    };
    // Operator errors point at the operator: in "{Nome} + 1", 8 is the "+". Function errors point
    // at the start of the call. In the last case, 36 is the "*" after the 34-character number,
    // where the product leaves the range.
    const Case cases[] = {
        {"{Nome} + 1", 8, "tipos incompatíveis: texto + número"},
        {"{Valor} * 'x'", 9, "tipos incompatíveis: número * texto"},
        {"{Data} + 1.5", 8, "dias inteiros"},
        {"{Nome} > 3", 8, "comparação entre número e texto"},
        {"IF {Nome} THEN 1 ELSE 2", 4, "verdadeiro ou falso"},
        {"Year({Nome})", 1, "o argumento 1 de Year deve ser uma data, recebeu texto"},
        {"DateAdd('w', 1, {Data})", 1, "intervalo \"w\" desconhecido"},
        {"{Loja} = 1", 1, "campos não são aceitos aqui"},
        {"Sum({Valor})", 1, "resumos (Sum) não são aceitos aqui"},
        {"-'a'", 2, "esperado um número depois de \"-\""},
        {"IF {Qtde} = 1 'x'", 15, "esperado \"then\""},
        {"Floor({Valor}, 0)", 1, "o passo deve ser maior que zero"},
        {"99999999999999999999999999999999.0 * 1000", 36, "fora do limite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        try {
            valueOf(QString::fromUtf8(c.formula));
            ADD_FAILURE() << "accepted";
        } catch (const FormulaError& e) {
            EXPECT_EQ(e.position(), c.position) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

TEST(Formulas, NestingTooDeepIsRefusedNotACrash)
{
    // Ten thousand levels, in every way a formula nests: each is refused as a wrong formula
    // long before the stack of the passes that walk its tree runs out.
    const int levels = 10000;
    // Each case nests 10000 deep in its own way: parentheses, a chain of additions, calls, IF,
    // not, and unary minus. All must fail inside parseFormula itself, with the message naming
    // kMaxFormulaDepth.
    const QString parentheses = QString(levels, u'(') + QStringLiteral("{X} = 1") + QString(levels, u')');
    const QString cases[] = {
        parentheses,
        QStringLiteral("1") + QStringLiteral(" + 1").repeated(levels),
        QStringLiteral("Abs(").repeated(levels) + QStringLiteral("1") + QString(levels, u')'),
        QStringLiteral("IF True THEN ").repeated(levels) + QStringLiteral("1"),
        QStringLiteral("not ").repeated(levels) + QStringLiteral("True"),
        QStringLiteral("- ").repeated(levels) + QStringLiteral("{X}"),
    };
    for (const QString& formula : cases) {
        SCOPED_TRACE(formula.left(40).toStdString());
        try {
            parseFormula(formula);
            ADD_FAILURE() << "accepted";
        } catch (const FormulaError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("aninhada demais: mais de %1 níveis").arg(kMaxFormulaDepth)))
                << e.message().toStdString();
        }
    }
    // Up to the limit a formula is read and worked out.
    const int allowed = kMaxFormulaDepth - 3;
    // Parentheses kMaxFormulaDepth − 3 deep around 2 * 3 still parse and evaluate to 6.
    EXPECT_EQ(valueOf(QString(allowed, u'(') + QStringLiteral("2 * 3") + QString(allowed, u')')), "6");
    // A chain of additions counts one level per operator, so "allowed" of them are still accepted
    // and add up to "allowed".
    EXPECT_EQ(valueOf(QStringLiteral("0") + QStringLiteral(" + 1").repeated(allowed)), QString::number(allowed));
}
