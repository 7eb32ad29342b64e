#pragma once

#include "dbengine/ResultSet.h"
#include "platform/report/Formula.h"
#include "platform/report/Functions.h"
#include "platform/report/Value.h"

#include <set>
#include <vector>

// A formula made ready to run over the rows: its names bound once to the columns, computed
// fields, formulas, parameters and summaries they stand for, so that a row costs no lookup
// by name. Errors while it runs (a text added to a number, say) are FormulaErrors with the
// position of the piece that failed.
namespace report {

struct Expr {
    enum class Op { Constant, Column, Field, Summary, Today, Not, And, Or, Compare, Range, Arith, Negate, If, Call };
    Op op = Op::Constant;
    int position = 0;
    Value constant;
    int index = -1;                              // Column, Field, Summary
    bool live = false;                           // Summary: its value as it stands (the place closes its scope)
    dbengine::ColumnType columnType = dbengine::ColumnType::Text;
    CompareOp compare = CompareOp::Equal;
    ArithOp arith = ArithOp::Add;
    Function function = Function::Length;
    std::vector<Expr> args;

    bool isConstant() const { return op == Op::Constant; }
};

// What a running expression reads.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual Value column(int index, dbengine::ColumnType type) const = 0; // a cell of the row at hand
    virtual Value field(int index) const = 0;                             // a computed field of that row
    virtual Value summary(int index, bool live) const = 0;                // a summary's value where it is read
    virtual Value today() const = 0;
};

// The kinds of summary.
enum class SummaryKind { Sum, Count, Average, Minimum, Maximum, DistinctCount, RunningSum, RunningCount };

// What the names of a formula stand for, as the place that compiles it knows them.
class Binder {
public:
    virtual ~Binder() = default;
    virtual Expr field(const FormulaNode& node);     // default: refused ("campos não são aceitos aqui")
    virtual Value formula(const FormulaNode& node);  // default: refused
    virtual Value parameter(const FormulaNode& node);
    // A summary call; `argument` is compiled (Constant Null for Count()), `scope` the text
    // of its last argument when it names one. Default: refused.
    virtual Expr summary(SummaryKind kind, const FormulaNode& call, Expr argument, const QString& scope);
};

// Compiles a tree; constant parts are worked out at once. Throws FormulaError.
Expr compile(const FormulaNode& node, Binder& binder);

Value evaluate(const Expr& expr, const EvalContext& context);
// A condition's value: True, a number other than 0; Null and False are false; anything
// else is an error at `position`.
bool truthOf(const Value& value, int position);
bool evaluateTruth(const Expr& expr, const EvalContext& context);

// Summary kinds by function, and whether a summary reads the rows seen so far.
SummaryKind summaryKindOf(Function function);
bool isRunning(SummaryKind kind);

// A summary's accumulated value over the rows given to it.
class Accumulator {
public:
    explicit Accumulator(SummaryKind kind = SummaryKind::Count) : m_kind(kind) {}
    void add(const Value& value, int position); // Count() adds a row with any value
    // Whether it sums numbers (a sum or an average), which addNumber takes as add() takes
    // their values: for a caller that reads them without making a value of each.
    bool sumsNumbers() const;
    void addNumber(const Decimal& number, bool fractional, int position);
    Value result() const;
    void reset();

private:
    SummaryKind m_kind;
    qint64 m_count = 0;
    Decimal m_sum;
    bool m_fractional = false;
    Value m_extreme;
    struct Before {
        bool operator()(const Value& a, const Value& b) const { return compareForOrder(a, b) < 0; }
    };
    std::set<Value, Before> m_distinct;
};

} // namespace report
