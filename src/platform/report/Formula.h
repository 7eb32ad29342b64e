#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// The report formula language: record-selection formulas over the report's table or view,
// the values of formula entries, the conditions with which a definition shows or hides its
// parts, its computed fields and the values of its summary lines.
//
//   {View.Field}  {Field}          a field of the report's data, or a computed field
//   {@name}  {?name}               a formula or a parameter field of the report
//   'text'  "text"  12  -3  1.5    literals; a quote is doubled inside its own kind of quotes
//   True  False  DateTime (y, m, d, h, mi, s)  DateTime (y, m, d)  Date (y, m, d)
//   + - * /   & (joins texts)      arithmetic; a date plus or minus days, date minus date
//   =  <>  <  <=  >  >=  x in A to B (both ends included)  and  or  not  ( )
//   IF condition THEN value ELSE value
//   Name (arguments)               the functions of Functions.cpp and the summaries
//                                  Sum, Count, Average, Minimum, Maximum, DistinctCount,
//                                  RunningSum and RunningCount
//
// Keywords and names are read without regard to case, and blanks, tabs and line breaks
// may stand anywhere between the pieces. An empty formula selects every row. A formula
// nested deeper than kMaxFormulaDepth levels (parentheses, operators, IF and calls, as
// its tree goes down) is refused as wrong, so that no text can exhaust the stack of the
// passes that walk its tree.
namespace report {

// Where a formula is wrong: the 1-based character position and what was expected there.
class FormulaError : public std::runtime_error {
public:
    FormulaError(int position, const QString& message);
    int position() const { return m_position; }
    const QString& message() const { return m_message; }

private:
    int m_position;
    QString m_message;
};

// A value beyond what the report's numbers hold, met while a formula was worked out (a
// sum that outgrows them, a floating cell of 1e300): the data's fault, not the formula's.
class FormulaRangeError : public FormulaError {
public:
    using FormulaError::FormulaError;
};

inline constexpr int kMaxFormulaDepth = 100;

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
enum class ArithOp { Add, Subtract, Multiply, Divide, Concat };

struct FormulaNode {
    enum class Kind { Or, And, Not, Compare, Range, Literal, Field, FormulaRef, ParamRef, Arith, Negate, If, Call };
    Kind kind;
    int position = 0;          // 1-based, where the piece starts in the text
    CompareOp op = CompareOp::Equal;
    ArithOp arith = ArithOp::Add;
    QVariant value;            // Literal: qlonglong, double, QString, bool or QDateTime
    QString table;             // Field: the table or view named before the point, if any
    QString name;              // Field, FormulaRef, ParamRef, Call; a decimal Literal's digits
    std::vector<std::unique_ptr<FormulaNode>> children;
    int height = 1;            // the levels of the tree from this node down
};

using FormulaTree = std::unique_ptr<FormulaNode>;

// Parses a formula; an empty or blank text gives a null tree. Throws FormulaError.
FormulaTree parseFormula(const QString& text);

// Parses the value of a formula entry ("name = value"): one literal. Throws FormulaError.
QVariant parseFormulaValue(const QString& text);

// A date and time as the database stores it: ISO text, always with the time part.
QString isoDateTime(const QDateTime& value);

// What the formula's references stand for, for the selection formula. A resolver throws
// FormulaError for a name it does not know (the node gives the position).
struct FormulaScope {
    std::function<QVariant(const FormulaNode&)> formula;   // {@name}
    std::function<QVariant(const FormulaNode&)> parameter; // {?name}
    std::function<QVariant(const FormulaNode&)> field;     // {View.Field}, when evaluating rows
};

// A WHERE condition with "?" marks and the values that go into them, in order. Fields
// become column names; every value, literal or reference, goes in as a parameter.
struct SqlCondition {
    QString text;
    std::vector<QVariant> parameters;
};

// Translates a selection formula over `table` (fields that name another table are
// refused; fields without a table are taken as the table's) into a WHERE condition. A null
// tree gives an empty text. Throws FormulaError.
SqlCondition formulaToSql(const FormulaNode* tree, const QString& table, const FormulaScope& scope);

// Evaluates a formula to a truth value (a null tree is true). Throws FormulaError.
bool evaluateCondition(const FormulaNode* tree, const FormulaScope& scope);

// The formula's value as a report shows it: texts as they are, numbers as written,
// True/False, dates as DD/MM/YYYY and date-times with the time.
QString formulaValueText(const QVariant& value);

// Calls every node of a tree, the tree's root first.
void visitFormula(const FormulaNode* tree, const std::function<void(const FormulaNode&)>& visit);

} // namespace report
