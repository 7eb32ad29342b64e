/*
 * Compiles parsed formula trees into expressions and interprets them against a row context. The
 * Compiler walks each FormulaNode and hands fields, formula and parameter references and summaries
 * to a Binder, whose base versions reject them all. Any subtree whose parts are all constant is
 * evaluated once with NoRow and replaced by its result. run then interprets what remains: in
 * arithmetic a Null yields Null (except in concatenation), and in comparisons a Null yields false.
 * Accumulator gathers one summary's values row by row until reset, and evaluateCondition wires the
 * older callback interface into the same compile and evaluate path.
 */
#include "platform/report/Expression.h"

#include "platform/report/Format.h"

#include <optional>

namespace report {

namespace {

// The context of constant parts: nothing of a row is read there.
class NoRow : public EvalContext {
public:
    // Only folded subtrees and callback conditions are run here, and their references are already
    // constants, so these Nulls are never read as row data.
    Value column(int, dbengine::ColumnType) const override { return {}; }
    Value field(int) const override { return {}; }
    Value summary(int, bool) const override { return {}; }
    // Folded function calls still get the current date as callFunction's last argument.
    Value today() const override { return Value::of(QDate::currentDate()); }
};

// Used only to spell the operator in mismatch's error message.
const char* arithSymbol(ArithOp op)
{
    switch (op) {
    case ArithOp::Add: return "+";
    case ArithOp::Subtract: return "-";
    case ArithOp::Multiply: return "*";
    case ArithOp::Divide: return "/";
    case ArithOp::Concat: return "&";
    }
    return "?";
}

[[noreturn]] void mismatch(const Value& a, ArithOp op, const Value& b, int position)
{
    throw FormulaError(position, QStringLiteral("tipos incompatíveis: %1 %2 %3")
                                     .arg(kindName(a.kind), QLatin1String(arithSymbol(op)), kindName(b.kind)));
}

// Builds a Date from a day count and the seconds within that day, kept separate so date arithmetic
// can move whole days without touching the time.
Value dateOf(qint64 day, int seconds)
{
    Value v;
    v.kind = Value::Kind::Date;
    v.day = day;
    v.seconds = seconds;
    return v;
}

// When Decimal::toInteger yields nothing for the number of days, the formula fails at position.
// For example, day 100 plus 3 gives day 103 with the same seconds.
Value addDays(const Value& date, const Decimal& days, int position)
{
    const auto whole = days.toInteger();
    if (!whole)
        throw FormulaError(position, QStringLiteral("só se somam dias inteiros a uma data"));
    return dateOf(date.day + *whole, date.seconds);
}

// Concat is handled before the Null check, so each side goes through valueText and a Null still
// concatenates. Every other operator returns Null as soon as either side is Null.
Value arithmetic(ArithOp op, const Value& a, const Value& b, int position)
{
    using K = Value::Kind;
    if (op == ArithOp::Concat)
        return Value::of(valueText(a) + valueText(b));
    if (a.isNull() || b.isNull())
        return {};
    switch (op) {
    case ArithOp::Add:
        if (a.kind == K::Number && b.kind == K::Number)
            return Value::of(a.number + b.number, a.fractional || b.fractional);
        if (a.kind == K::Text && b.kind == K::Text)
            return Value::of(a.text + b.text);
        if (a.kind == K::Date && b.kind == K::Number)
            return addDays(a, b.number, position);
        // Adding days works in either order, so 3 + date equals date + 3. There is no
        // number-minus-date case, so that falls through to mismatch.
        if (a.kind == K::Number && b.kind == K::Date)
            return addDays(b, a.number, position);
        break;
    case ArithOp::Subtract:
        if (a.kind == K::Number && b.kind == K::Number)
            return Value::of(a.number - b.number, a.fractional || b.fractional);
        // Subtracting days is adding the negated count, so it keeps addDays' whole-day rule.
        if (a.kind == K::Date && b.kind == K::Number)
            return addDays(a, -b.number, position);
        // Gives the day difference, plus the seconds difference as a fraction of 86400. For
        // example, day 10 at 43200 s minus day 8 at 0 s gives 2 + 0.5 = 2.5, marked fractional.
        // Equal seconds give a whole count that is not marked fractional.
        if (a.kind == K::Date && b.kind == K::Date) {
            const Decimal days = Decimal::fromInteger(a.day - b.day);
            if (a.seconds == b.seconds)
                return Value::of(days, false);
            return Value::of(days + Decimal::fromInteger(a.seconds - b.seconds) / Decimal::fromInteger(86400), true);
        }
        break;
    case ArithOp::Multiply:
        if (a.kind == K::Number && b.kind == K::Number)
            return Value::of(a.number * b.number, a.fractional || b.fractional);
        break;
    case ArithOp::Divide:
        if (a.kind == K::Number && b.kind == K::Number) {
            if (b.number.isZero())
                return {}; // a share of nothing prints as nothing, not as an error of the report
            // A quotient is always marked fractional, even 6 / 3.
            return Value::of(a.number / b.number, true);
        }
        break;
    case ArithOp::Concat: break;
    }
    // Reached only when no case above returned, for example Text * Number. mismatch throws, so
    // control never leaves the function without a value.
    mismatch(a, op, b, position);
}

// Compares as the database would: numbers as numbers, dates by time, a date against a
// text by its ISO text, texts in the order of the language; a Null on either side makes
// the comparison false.
std::optional<int> compareValues(const Value& a, const Value& b, int position)
{
    using K = Value::Kind;
    if (a.isNull() || b.isNull())
        return std::nullopt;
    // Bool counts as numeric and compares as 0 or 1, so a true field equals 1.
    auto numeric = [](const Value& v) { return v.kind == K::Number || v.kind == K::Bool; };
    if (numeric(a) && numeric(b)) {
        const Decimal x = a.kind == K::Bool ? Decimal::fromInteger(a.truth) : a.number;
        const Decimal y = b.kind == K::Bool ? Decimal::fromInteger(b.truth) : b.number;
        return x.compare(y);
    }
    // A number against a text or a date is an error, not a false result, so such a condition fails
    // loudly instead of selecting nothing.
    if (numeric(a) || numeric(b))
        throw FormulaError(position, QStringLiteral("comparação entre número e texto ou data"));
    if (a.kind == K::Date && b.kind == K::Date)
        return compareForOrder(a, b);
    // A date against a text compares the date's ISO text. That pair is ordered by plain character
    // order (223), while two texts use collate.
    const QString x = a.kind == K::Date ? a.isoText() : a.text;
    const QString y = b.kind == K::Date ? b.isoText() : b.text;
    if (x == y)
        return 0;
    if (a.kind == K::Date || b.kind == K::Date)
        return x < y ? -1 : 1;
    return collate(x, y);
}

// Turns the three-way result from compareValues into the truth of one operator.
bool holds(CompareOp op, int c)
{
    switch (op) {
    case CompareOp::Equal: return c == 0;
    case CompareOp::NotEqual: return c != 0;
    case CompareOp::Less: return c < 0;
    case CompareOp::LessEqual: return c <= 0;
    case CompareOp::Greater: return c > 0;
    case CompareOp::GreaterEqual: return c >= 0;
    }
    return false;
}

Value run(const Expr& e, const EvalContext& context)
{
    using Op = Expr::Op;
    switch (e.op) {
    case Op::Constant: return e.constant;
    case Op::Column: return context.column(e.index, e.columnType);
    case Op::Field: return context.field(e.index);
    case Op::Summary: return context.summary(e.index, e.live);
    case Op::Today: return context.today();
    // And and Or use C++ short-circuiting, so the right side is never evaluated once the left
    // decides, and errors it would raise are skipped.
    case Op::Not: return Value::of(!evaluateTruth(e.args[0], context));
    case Op::And: return Value::of(evaluateTruth(e.args[0], context) && evaluateTruth(e.args[1], context));
    case Op::Or: return Value::of(evaluateTruth(e.args[0], context) || evaluateTruth(e.args[1], context));
    case Op::Compare: {
        const auto c = compareValues(run(e.args[0], context), run(e.args[1], context), e.position);
        // An empty comparison (a Null side) is false for every operator, NotEqual included, so
        // Null <> 1 is false.
        return Value::of(c && holds(e.compare, *c));
    }
    case Op::Range: {
        const Value x = run(e.args[0], context);
        const auto low = compareValues(x, run(e.args[1], context), e.position);
        const auto high = compareValues(x, run(e.args[2], context), e.position);
        // The range includes both bounds: x is in range when low <= x <= high. A Null x or a Null
        // bound makes it false.
        return Value::of(low && high && *low >= 0 && *high <= 0);
    }
    case Op::Arith: {
        const Value a = run(e.args[0], context);
        const Value b = run(e.args[1], context);
        // Overflow is reported at this operator's position, which is more precise than the
        // expression-root position that evaluate would give.
        try {
            return arithmetic(e.arith, a, b, e.position);
        } catch (const DecimalError& error) {
            throw FormulaRangeError(e.position, error.message());
        }
    }
    case Op::Negate: {
        const Value v = run(e.args[0], context);
        // Negating Null gives Null, matching the arithmetic rule.
        if (v.isNull())
            return {};
        if (v.kind != Value::Kind::Number)
            throw FormulaError(e.position, QStringLiteral("esperado um número depois de \"-\", encontrado %1").arg(kindName(v.kind)));
        return Value::of(-v.number, v.fractional);
    }
    case Op::If:
        if (evaluateTruth(e.args[0], context))
            return run(e.args[1], context);
        // An If without an else branch yields Null when its condition is false.
        return e.args.size() > 2 ? run(e.args[2], context) : Value();
    case Op::Call: {
        std::vector<Value> values;
        values.reserve(e.args.size());
        // All arguments are evaluated before the call, so functions receive values and cannot skip
        // an argument.
        for (const Expr& arg : e.args)
            values.push_back(run(arg, context));
        return callFunction(e.function, values, e.position, context.today());
    }
    }
    return {};
}

Expr constant(const Value& value, int position)
{
    Expr e;
    e.op = Expr::Op::Constant;
    e.constant = value;
    e.position = position;
    return e;
}

// Turns a FormulaNode tree into an Expr tree. m_inSummary is set only while a summary's argument
// is being compiled, which is how nested summaries are rejected.
class Compiler {
public:
    explicit Compiler(Binder& binder) : m_binder(binder) {}

    Expr compile(const FormulaNode& node)
    {
        using K = FormulaNode::Kind;
        switch (node.kind) {
        case K::Literal:
            // A decimal literal carries its digits in name. When Decimal::fromText cannot read
            // them, the number is reported as out of limit.
            if (!node.name.isEmpty()) { // a decimal literal, read from its digits
                if (const auto d = Decimal::fromText(node.name))
                    return constant(Value::of(*d, true), node.position);
                throw FormulaError(node.position, QStringLiteral("número fora do limite"));
            }
            return constant(literal(node), node.position);
        case K::Field: return m_binder.field(node);
        // Formula and parameter references become constants at compile time, so their values stay
        // fixed in the compiled expression.
        case K::FormulaRef: return constant(m_binder.formula(node), node.position);
        case K::ParamRef: return constant(m_binder.parameter(node), node.position);
        case K::Call: return call(node);
        default: break;
        }
        Expr e;
        e.position = node.position;
        e.compare = node.op;
        e.arith = node.arith;
        // Any kind not listed here becomes If.
        e.op = node.kind == K::Not ? Expr::Op::Not
            : node.kind == K::And  ? Expr::Op::And
            : node.kind == K::Or   ? Expr::Op::Or
            : node.kind == K::Compare ? Expr::Op::Compare
            : node.kind == K::Range ? Expr::Op::Range
            : node.kind == K::Arith ? Expr::Op::Arith
            : node.kind == K::Negate ? Expr::Op::Negate
                                     : Expr::Op::If;
        bool allConstant = true;
        for (const auto& child : node.children) {
            e.args.push_back(compile(*child));
            allConstant = allConstant && e.args.back().isConstant();
        }
        // Folding example: 2 * 3 compiles to the constant 6. Because folding runs evaluate, a
        // range error in constant parts is raised at compile time.
        return allConstant ? constant(evaluate(e, NoRow()), e.position) : e;
    }

private:
    static Value literal(const FormulaNode& node)
    {
        try {
            return Value::fromVariant(node.value);
        } catch (const DecimalError& error) {
            throw FormulaError(node.position, error.message());
        }
    }

    Expr call(const FormulaNode& node)
    {
        // Summary functions leave here for summary. CurrentDate becomes the Today op.
        const FunctionInfo* info = findFunction(node.name);
        if (info->summary)
            return summary(node, *info);
        Expr e;
        e.op = info->function == Function::CurrentDate ? Expr::Op::Today : Expr::Op::Call;
        e.function = info->function;
        e.position = node.position;
        // allConstant starts false for Today, so the date is read at each evaluation and never
        // frozen into the compiled tree.
        bool allConstant = e.op == Expr::Op::Call;
        for (const auto& child : node.children) {
            e.args.push_back(compile(*child));
            allConstant = allConstant && e.args.back().isConstant();
        }
        return allConstant ? constant(evaluate(e, NoRow()), e.position) : e;
    }

    // A trailing text literal names the group scope when there are two arguments, or always for
    // counts. Sum(x, "report") gives scope "report" with argument x, and Count("g") gives scope
    // "g" with no argument. A second argument that is not a text literal is an error.
    Expr summary(const FormulaNode& node, const FunctionInfo& info)
    {
        if (m_inSummary)
            throw FormulaError(node.position, QStringLiteral("um resumo não pode conter outro"));
        const SummaryKind kind = summaryKindOf(info.function);
        const bool counts = kind == SummaryKind::Count || kind == SummaryKind::RunningCount;
        std::size_t arguments = node.children.size();
        QString scope;
        const FormulaNode* last = arguments ? node.children.back().get() : nullptr;
        const bool lastIsText = last && last->kind == FormulaNode::Kind::Literal && last->value.typeId() == QMetaType::QString;
        if (lastIsText && (arguments == 2 || counts)) {
            scope = last->value.toString();
            --arguments;
        } else if (arguments == 2) {
            throw FormulaError(last->position, QStringLiteral("o último argumento de %1 nomeia o grupo ('report' ou o campo do grupo)")
                                                   .arg(node.name));
        }
        // With no argument left, the value summed or counted is the constant true, one per row.
        Expr argument = constant(Value::of(true), node.position);
        if (arguments == 1) {
            // The flag is set only around the argument, so a summary inside it throws. If compile
            // throws, the flag stays set, but this Compiler is then discarded.
            m_inSummary = true;
            argument = compile(*node.children[0]);
            m_inSummary = false;
        }
        return m_binder.summary(kind, node, std::move(argument), scope);
    }

    Binder& m_binder;
    bool m_inSummary = false;
};

} // namespace

// The base Binder rejects every reference. Subclasses override only what their place allows.
Expr Binder::field(const FormulaNode& node)
{
    throw FormulaError(node.position, QStringLiteral("campos não são aceitos aqui"));
}

Value Binder::formula(const FormulaNode& node)
{
    throw FormulaError(node.position, QStringLiteral("fórmulas não são aceitas aqui"));
}

Value Binder::parameter(const FormulaNode& node)
{
    throw FormulaError(node.position, QStringLiteral("parâmetros não são aceitos aqui"));
}

Expr Binder::summary(SummaryKind, const FormulaNode& call, Expr, const QString&)
{
    throw FormulaError(call.position, QStringLiteral("resumos (%1) não são aceitos aqui").arg(call.name));
}

Expr compile(const FormulaNode& node, Binder& binder)
{
    // A fresh Compiler per call means m_inSummary always starts false.
    return Compiler(binder).compile(node);
}

// Catches DecimalError raised outside Arith, for example in Negate or in function calls, and
// reports it at the root's position.
Value evaluate(const Expr& expr, const EvalContext& context)
{
    try {
        return run(expr, context);
    } catch (const DecimalError& error) {
        throw FormulaRangeError(expr.position, error.message());
    }
}

// Null is false and a number is true when non-zero. A text or a date is an error.
bool truthOf(const Value& value, int position)
{
    switch (value.kind) {
    case Value::Kind::Null: return false;
    case Value::Kind::Bool: return value.truth;
    case Value::Kind::Number: return !value.number.isZero();
    default: throw FormulaError(position, QStringLiteral("esperado um valor verdadeiro ou falso"));
    }
}

bool evaluateTruth(const Expr& expr, const EvalContext& context)
{
    return truthOf(evaluate(expr, context), expr.position);
}

// Any function not listed, Count included, maps to Count.
SummaryKind summaryKindOf(Function function)
{
    switch (function) {
    case Function::Sum: return SummaryKind::Sum;
    case Function::Average: return SummaryKind::Average;
    case Function::Minimum: return SummaryKind::Minimum;
    case Function::Maximum: return SummaryKind::Maximum;
    case Function::DistinctCount: return SummaryKind::DistinctCount;
    case Function::RunningSum: return SummaryKind::RunningSum;
    case Function::RunningCount: return SummaryKind::RunningCount;
    default: return SummaryKind::Count;
    }
}

bool isRunning(SummaryKind kind)
{
    return kind == SummaryKind::RunningSum || kind == SummaryKind::RunningCount;
}

bool Accumulator::sumsNumbers() const
{
    return m_kind == SummaryKind::Sum || m_kind == SummaryKind::RunningSum || m_kind == SummaryKind::Average;
}

// The count rises only after the sum succeeds, so Average divides by exactly the values that were
// summed.
void Accumulator::addNumber(const Decimal& number, bool fractional, int position)
{
    try {
        m_sum += number;
    } catch (const DecimalError& error) {
        throw FormulaRangeError(position, error.message());
    }
    m_fractional = m_fractional || fractional;
    ++m_count;
}

void Accumulator::add(const Value& value, int position)
{
    // Nulls are skipped, so Count counts non-null values and Average divides by the non-null
    // count.
    if (value.isNull())
        return;
    switch (m_kind) {
    case SummaryKind::Count:
    case SummaryKind::RunningCount: ++m_count; return;
    case SummaryKind::Sum:
    case SummaryKind::RunningSum:
    case SummaryKind::Average:
        if (value.kind != Value::Kind::Number)
            throw FormulaError(position, QStringLiteral("só se somam números, recebido %1").arg(kindName(value.kind)));
        addNumber(value.number, value.fractional, position);
        return;
    case SummaryKind::Minimum:
    case SummaryKind::Maximum: {
        // The first non-null value becomes the extreme. Every later value must have the same kind.
        if (m_extreme.isNull()) {
            m_extreme = value;
            return;
        }
        if (m_extreme.kind != value.kind)
            throw FormulaError(position, QStringLiteral("valores de tipos diferentes: %1 e %2").arg(kindName(m_extreme.kind), kindName(value.kind)));
        // On a tie the earlier value stays.
        const int c = compareForOrder(value, m_extreme);
        if ((m_kind == SummaryKind::Minimum && c < 0) || (m_kind == SummaryKind::Maximum && c > 0))
            m_extreme = value;
        return;
    }
    // Duplicates are dropped by the set, so the result is the number of different values.
    case SummaryKind::DistinctCount: m_distinct.insert(value); return;
    }
}

Value Accumulator::result() const
{
    switch (m_kind) {
    case SummaryKind::Count:
    case SummaryKind::RunningCount: return Value::of(qlonglong(m_count));
    case SummaryKind::Sum:
    case SummaryKind::RunningSum: return Value::of(m_sum, m_fractional);
    case SummaryKind::Average:
        // Average of no values is Null rather than a division by zero.
        if (m_count == 0)
            return {};
        // An average is always fractional: a sum of 10 over 4 values gives 2.5.
        return Value::of(m_sum / Decimal::fromInteger(m_count), true);
    case SummaryKind::Minimum:
    case SummaryKind::Maximum: return m_extreme;
    case SummaryKind::DistinctCount: return Value::of(qlonglong(m_distinct.size()));
    }
    return {};
}

// Empties the totals but keeps m_kind, so the same accumulator serves the next group.
void Accumulator::reset()
{
    m_count = 0;
    m_sum = Decimal();
    m_fractional = false;
    m_extreme = Value();
    m_distinct.clear();
}

// The condition of the old interface: references resolved through the scope's callbacks.
bool evaluateCondition(const FormulaNode* tree, const FormulaScope& scope)
{
    // An absent condition is true, so nothing is filtered out.
    if (!tree)
        return true;
    class ScopeBinder : public Binder {
    public:
        explicit ScopeBinder(const FormulaScope& s) : m_scope(s) {}
        Expr field(const FormulaNode& node) override
        {
            // A scope without a field callback falls back to the base rejection.
            if (!m_scope.field)
                return Binder::field(node);
            // The callback's value becomes a constant, so the whole condition can fold at compile
            // time.
            return constant(convert(m_scope.field(node), node), node.position);
        }
        Value formula(const FormulaNode& node) override
        {
            return m_scope.formula ? convert(m_scope.formula(node), node) : Binder::formula(node);
        }
        Value parameter(const FormulaNode& node) override
        {
            return m_scope.parameter ? convert(m_scope.parameter(node), node) : Binder::parameter(node);
        }

    private:
        static Value convert(const QVariant& v, const FormulaNode& node)
        {
            try {
                return Value::fromVariant(v);
            } catch (const DecimalError& error) {
                throw FormulaError(node.position, error.message());
            }
        }
        const FormulaScope& m_scope;
    } binder(scope);
    // NoRow is enough because every reference was already replaced by a constant during
    // compilation.
    const Expr e = compile(*tree, binder);
    return evaluateTruth(e, NoRow());
}

} // namespace report
