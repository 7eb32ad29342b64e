// The selection formula as a WHERE condition: what the old control handed to the database
// for a table or view report. Only comparisons of fields with values, ranges and the
// logical operators translate; every value goes in as a query parameter.
#include "platform/report/Formula.h"

#include <QDateTime>

namespace report {

namespace {

// Integer and floating variants of any width, and bool, count as numbers here. truthOf uses this
// to treat any nonzero value as true.
bool isNumber(const QVariant& v)
{
    const int id = v.typeId();
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Double
        || id == QMetaType::ULongLong || id == QMetaType::UInt || id == QMetaType::Bool;
}

// Each operator carries its own blanks so the writer can join operands directly, as in "(Total >=
// ?)".
const char* sqlOperator(CompareOp op)
{
    switch (op) {
    case CompareOp::Equal: return " = ";
    case CompareOp::NotEqual: return " <> ";
    case CompareOp::Less: return " < ";
    case CompareOp::LessEqual: return " <= ";
    case CompareOp::Greater: return " > ";
    case CompareOp::GreaterEqual: return " >= ";
    }
    return " = ";
}

// Dates travel as the ISO text the database stores; truth values as 1 and 0.
QVariant sqlValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return isoDateTime(v.toDateTime());
    if (v.typeId() == QMetaType::Bool)
        return qlonglong(v.toBool() ? 1 : 0);
    return v;
}

// Literals give their stored value, while formula and parameter references go through the scope's
// resolver. A scope without that resolver refuses them at the node's position, and fields,
// arithmetic, IF and calls are not values here.
QVariant resolve(const FormulaNode& node, const FormulaScope& scope)
{
    switch (node.kind) {
    case FormulaNode::Kind::Literal: return node.value;
    case FormulaNode::Kind::FormulaRef:
        if (!scope.formula)
            throw FormulaError(node.position, QStringLiteral("fórmulas não são aceitas aqui"));
        return scope.formula(node);
    case FormulaNode::Kind::ParamRef:
        if (!scope.parameter)
            throw FormulaError(node.position, QStringLiteral("parâmetros não são aceitos aqui"));
        return scope.parameter(node);
    default:
        throw FormulaError(node.position, QStringLiteral("esperado um valor"));
    }
}

// A bool is taken as it is and a number is true when nonzero, so 0.0 is false and 3 is true.
// Texts, dates and nulls are refused.
bool truthOf(const QVariant& v, int position)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0;
    throw FormulaError(position, QStringLiteral("esperado um valor verdadeiro ou falso"));
}

// Walks the tree once: condition() writes the logical nodes and value() writes their operands.
// Text and parameters grow in step, so the k-th "?" matches parameters[k]. The table and scope are
// held by reference, so the writer lives only inside formulaToSql.
class SqlWriter {
public:
    SqlWriter(const QString& table, const FormulaScope& scope) : m_table(table), m_scope(scope) {}

    void condition(const FormulaNode& node)
    {
        using K = FormulaNode::Kind;
        switch (node.kind) {
        case K::Or:
        case K::And:
            // Every binary node is parenthesised so the tree's nesting survives SQL precedence.
            // For example, "a or b and c" becomes "(A OR (B AND C))".
            m_out.text += u'(';
            condition(*node.children[0]);
            m_out.text += node.kind == K::Or ? QLatin1String(" OR ") : QLatin1String(" AND ");
            condition(*node.children[1]);
            m_out.text += u')';
            return;
        case K::Not:
            m_out.text += QLatin1String("NOT (");
            condition(*node.children[0]);
            m_out.text += u')';
            return;
        case K::Compare:
            m_out.text += u'(';
            value(*node.children[0]);
            m_out.text += QLatin1String(sqlOperator(node.op));
            value(*node.children[1]);
            m_out.text += u')';
            return;
        // "{Qty} in 1 to 5" gives "(Qty >= ? AND Qty <= ?)" with parameters 1 and 5. The first
        // child is written twice, so a reference there is resolved twice and adds two parameters.
        case K::Range:
            m_out.text += u'(';
            value(*node.children[0]);
            m_out.text += QLatin1String(" >= ");
            value(*node.children[1]);
            m_out.text += QLatin1String(" AND ");
            value(*node.children[0]);
            m_out.text += QLatin1String(" <= ");
            value(*node.children[2]);
            m_out.text += u')';
            return;
        // A bare field cannot stand as a condition by itself.
        case K::Field:
            throw FormulaError(node.position, QStringLiteral("esperado um operador de comparação depois do campo"));
        case K::Literal:
        // A constant condition is resolved now into a comparison that is always true or always
        // false. True gives "1 = 1" with no parameter.
        case K::FormulaRef:
        case K::ParamRef:
            m_out.text += truthOf(resolve(node, m_scope), node.position) ? QLatin1String("1 = 1")
                                                                        : QLatin1String("1 = 0");
            return;
        default:
            untranslatable(node);
        }
    }

    void value(const FormulaNode& node)
    {
        using K = FormulaNode::Kind;
        // The table name matches without regard to case, and a field with no table is taken as the
        // report's. The field's name is written unchanged as the column.
        if (node.kind == K::Field) {
            if (!node.table.isEmpty() && node.table.compare(m_table, Qt::CaseInsensitive) != 0)
                throw FormulaError(node.position, QStringLiteral("o campo {%1.%2} não é de %3")
                                                      .arg(node.table, node.name, m_table));
            m_out.text += node.name;
            return;
        }
        // Arithmetic, IF and calls are refused as operands.
        if (node.kind != K::Literal && node.kind != K::FormulaRef && node.kind != K::ParamRef)
            untranslatable(node);
        m_out.text += u'?';
        m_out.parameters.push_back(sqlValue(resolve(node, m_scope)));
    }

    // Moves the output out, leaving the writer's condition empty, so this is called once.
    SqlCondition result() { return std::move(m_out); }

private:
    [[noreturn]] static void untranslatable(const FormulaNode& node)
    {
        throw FormulaError(node.position, QStringLiteral("a fórmula de seleção compara campos com valores: "
                                                         "contas, funções e IF não cabem nela"));
    }

    const QString& m_table;
    const FormulaScope& m_scope;
    SqlCondition m_out;
};

} // namespace

// A null tree, meaning an empty formula, gives no text and no parameters.
SqlCondition formulaToSql(const FormulaNode* tree, const QString& table, const FormulaScope& scope)
{
    if (!tree)
        return {};
    SqlWriter writer(table, scope);
    writer.condition(*tree);
    return writer.result();
}

} // namespace report
