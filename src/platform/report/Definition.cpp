/*
 * Turns a report definition written as JSON into a Definition: dialect, page, formulas,
 * parameters, the page's header, body and footer lines, and the parts that read and print data.
 * parseDefinition reads the dialect first, because readSource picks a dialect's SQL text and
 * readFormulasAndParameters a dialect's parameter prefix. It then reads the parts in print order:
 * sections marked "before", then the main part, built from the top-level object itself, then the
 * other sections. Once every part is read, ReferenceCheck walks each text and formula, so that an
 * unknown formula or parameter, or a field in a condition decided once per print, fails at load
 * time. loadDefinition reads one file into this parse, and installDefinitions parses each .rpt as
 * the file it will become before copying it into a target folder.
 */
#include "platform/report/Definition.h"

#include "platform/file/ReadFile.h"
#include "platform/file/Replacement.h"
#include "platform/report/DefinitionReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

namespace report {

namespace {

void readSource(const Reader& top, Definition& d, Part& part)
{
    const Reader r(top.object(QStringLiteral("source")), top.where(QStringLiteral("source")),
                   {"kind", "table", "selection", "orderBy", "sql", "around"});
    part.kind = r.choice<SourceKind>(QStringLiteral("kind"), SourceKind::None,
                                     {{"query", SourceKind::Query}, {"sql", SourceKind::Sql},
                                      {"table", SourceKind::Table}, {"none", SourceKind::None}});
    // Only the main part may take the form's query or have no source; a section must read its own
    // rows with "sql" or "table".
    if (!part.main && (part.kind == SourceKind::Query || part.kind == SourceKind::None))
        r.fail(QStringLiteral("kind"), QStringLiteral("uma seção lê os seus dados com \"sql\" ou \"table\""));
    // A table or view name, optionally qualified once: "Clientes" and "dbo.Clientes" match,
    // "a.b.c" or "Tabela X" do not.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    // The sort of a table report: fields, each with its direction, and nothing else.
    static const QRegularExpression orderBy(QStringLiteral(
        "^\\s*[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?(\\s+(ASC|DESC))?"
        "(\\s*,\\s*[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?(\\s+(ASC|DESC))?)*\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (part.kind == SourceKind::Table) {
        // Trimmed before the match, so blanks around a valid name are accepted and dropped.
        part.table = r.requiredText(QStringLiteral("table")).trimmed();
        if (!identifier.match(part.table).hasMatch())
            r.fail(QStringLiteral("table"), QStringLiteral("nome de tabela ou visão inválido"));
        part.selection = r.text(QStringLiteral("selection"));
        // The selection is parsed here only to reject bad syntax early; ReferenceCheck parses it
        // again once formulas and parameters are all known, and the text itself is what the part
        // keeps.
        try {
            parseFormula(part.selection);
        } catch (const FormulaError& e) {
            r.fail(QStringLiteral("selection"), QStringLiteral("posição %1: %2").arg(e.position()).arg(e.message()));
        }
        // An empty sort is allowed; only a non-empty one must match the field-and-direction
        // pattern, e.g. "Nome, Data DESC".
        part.orderBy = r.text(QStringLiteral("orderBy")).trimmed();
        if (!part.orderBy.isEmpty() && !orderBy.match(part.orderBy).hasMatch())
            r.fail(QStringLiteral("orderBy"), QStringLiteral("só nomes de campos separados por vírgulas, cada um com ASC ou DESC"));
    }
    // One text, or one for each dialect.
    const auto dialectText = [&](const QString& key) {
        // Depends on d.dialect having been set before the part is read: an object value must hold
        // the key of that dialect, and only that key is taken.
        const QJsonValue value = r.raw(key);
        if (!value.isObject())
            return r.requiredText(key);
        const Reader byDialect(value.toObject(), r.where(key), {"sqlserver", "oracle"});
        return byDialect.requiredText(d.dialect == Dialect::Oracle ? QStringLiteral("oracle") : QStringLiteral("sqlserver"));
    };
    if (part.kind == SourceKind::Sql)
        part.sql = dialectText(QStringLiteral("sql"));
    // "around" wraps the form's query, e.g. "SELECT * FROM ({query}) q WHERE ..."; it is allowed
    // only with the "query" source.
    if (r.has(QStringLiteral("around"))) {
        if (part.kind != SourceKind::Query)
            r.fail(QStringLiteral("around"), QStringLiteral("só vale para a fonte \"query\""));
        part.around = dialectText(QStringLiteral("around"));
        // Exactly one {query}: none or two occurrences are refused.
        if (part.around.count(QStringLiteral("{query}")) != 1)
            r.fail(QStringLiteral("around"), QStringLiteral("a consulta do formulário, {query}, deve aparecer uma vez"));
    }
    // These keys were consumed above for a table source; any other kind holding them fails here
    // instead of ignoring them silently.
    for (const char* key : {"table", "selection", "orderBy"}) {
        if (part.kind != SourceKind::Table && r.has(QLatin1String(key)))
            r.fail(QLatin1String(key), QStringLiteral("só vale para a fonte \"table\""));
    }
    if (part.kind != SourceKind::Sql && r.has(QStringLiteral("sql")))
        r.fail(QStringLiteral("sql"), QStringLiteral("só vale para a fonte \"sql\""));
}

void readFormulasAndParameters(const Reader& top, Definition& d)
{
    const QJsonObject formulas = top.object(QStringLiteral("formulas"));
    for (auto it = formulas.begin(); it != formulas.end(); ++it) {
        // A formula's value must be a JSON string written in formula syntax, so a number is "12"
        // and a text "'texto'", not the bare JSON value.
        if (!it.value().isString())
            top.fail(QStringLiteral("formulas.") + it.key(), QStringLiteral("esperado o valor escrito como na fórmula ('texto', 12, True)"));
        try {
            // Parsed once here; each formula keeps its name as written in the file.
            d.formulas.push_back({it.key(), parseFormulaValue(it.value().toString())});
        } catch (const FormulaError& e) {
            top.fail(QStringLiteral("formulas.") + it.key(), QStringLiteral("posição %1: %2").arg(e.position()).arg(e.message()));
        }
    }
    const QJsonArray list = top.array(QStringLiteral("parameters"));
    for (int i = 0; i < list.size(); ++i) {
        const Reader r(top.objectAt(QStringLiteral("parameters"), i), top.where(QStringLiteral("parameters"), i),
                       {"name", "prefixed", "type", "default"});
        ParameterDef p;
        p.declared = r.requiredText(QStringLiteral("name")).trimmed();
        // Most parameters carry the dialect's prefix ("@" on SQL Server, none on Oracle);
        // a few are named with "@" in both, and are declared with it.
        const bool prefixed = r.flag(QStringLiteral("prefixed"), false);
        // With "prefixed" the name is written bare and the "@" is added per dialect, so a declared
        // name already starting with "@" is refused.
        if (prefixed && p.declared.startsWith(u'@'))
            r.fail(QStringLiteral("name"), QStringLiteral("um parâmetro com prefixo é declarado sem o \"@\""));
        // E.g. a prefixed "Inicio" is looked up as "@Inicio" on SQL Server and as "Inicio" on
        // Oracle, while declared stays "Inicio".
        p.name = (prefixed && d.dialect == Dialect::SqlServer ? QStringLiteral("@") : QString()) + p.declared;
        p.type = r.choice<ParameterType>(QStringLiteral("type"), ParameterType::Text,
                                         {{"text", ParameterType::Text}, {"number", ParameterType::Number},
                                          {"date", ParameterType::Date}});
        if (r.has(QStringLiteral("default")))
            p.defaultValue = r.text(QStringLiteral("default"));
        // Definition::parameter matches both the full name and the declared one without regard to
        // case, so "@Inicio" and "inicio" count as the same parameter.
        if (d.parameter(p.name) || d.parameter(p.declared))
            r.fail(QStringLiteral("name"), QStringLiteral("parâmetro repetido"));
        d.parameters.push_back(p);
    }
}

void readColumns(const Reader& top, Part& part)
{
    const QJsonArray columns = top.array(QStringLiteral("columns"));
    for (int i = 0; i < columns.size(); ++i) {
        const Reader r(top.objectAt(QStringLiteral("columns"), i), top.where(QStringLiteral("columns"), i),
                       {"field", "value", "title", "width", "align", "format", "when", "fit"});
        ColumnDef c;
        c.value = r.condition(QStringLiteral("value"));
        // The field name is required only when the column has no value formula.
        c.field = c.value ? r.text(QStringLiteral("field")).trimmed() : r.requiredText(QStringLiteral("field")).trimmed();
        // The title defaults to the field name.
        c.title = r.textTemplate(QStringLiteral("title"), c.field);
        c.width = r.number(QStringLiteral("width"), 25, 1, 1000);
        c.format = r.format(QStringLiteral("format"));
        // A number format right-aligns the column by default, and numbers and dates shrink to fit,
        // while other columns are marked when their text does not fit.
        const bool numeric = c.format.kind() == Format::Kind::Number;
        c.align = r.align(numeric ? Align::Right : Align::Left);
        c.fit = r.fit(QStringLiteral("fit"), numeric || c.format.kind() == Format::Kind::Date ? Fit::Shrink : Fit::Mark);
        c.when = r.condition(QStringLiteral("when"));
        part.columns.push_back(c);
    }
}

void readGroups(const Reader& top, Part& part, double fontSize)
{
    const QJsonArray groups = top.array(QStringLiteral("groups"));
    // The part's totals are read once and serve as the sums of every group that gives no "sums" of
    // its own.
    const QStringList totals = top.texts(QStringLiteral("totals"));
    for (int i = 0; i < groups.size(); ++i) {
        const Reader r(top.objectAt(QStringLiteral("groups"), i), top.where(QStringLiteral("groups"), i),
                       {"field", "order", "header", "footer", "sums", "newPage", "repeatHeader", "continued"});
        GroupDef g;
        g.field = r.requiredText(QStringLiteral("field")).trimmed();
        g.descending = r.choice<bool>(QStringLiteral("order"), false, {{"asc", false}, {"desc", true}});
        // A text is one bold line; a list gives the lines in full.
        if (r.raw(QStringLiteral("header")).isArray()) {
            g.header = readLines(r, QStringLiteral("header"));
        } else {
            Line line;
            line.text = r.textTemplate(QStringLiteral("header"), QStringLiteral("{%1}").arg(g.field));
            line.font.bold = true;
            line.font.size = fontSize;
            g.header.push_back(line);
        }
        // Without a list the footer is one bold line marked for sums, with the text "Total" unless
        // another is given.
        if (r.raw(QStringLiteral("footer")).isArray()) {
            g.footer = readLines(r, QStringLiteral("footer"));
        } else {
            Line line;
            line.text = r.textTemplate(QStringLiteral("footer"), QStringLiteral("Total"));
            line.sums = true;
            line.font.bold = true;
            g.footer.push_back(line);
        }
        g.sums = r.has(QStringLiteral("sums")) ? r.texts(QStringLiteral("sums")) : totals;
        g.newPage = r.flag(QStringLiteral("newPage"), false);
        g.repeatHeader = r.flag(QStringLiteral("repeatHeader"), false);
        // The default continuation text is built from the first header's source text, e.g.
        // "{Cliente}" gives "{Cliente} (continuação)".
        const QString firstHeader = g.header.empty() ? QString() : g.header.front().text.source();
        g.continued = r.textTemplate(QStringLiteral("continued"), firstHeader + QStringLiteral(" (continuação)"));
        part.groups.push_back(g);
    }
}

void readDetail(const Reader& top, Part& part)
{
    const Reader detail(top.object(QStringLiteral("detail")), top.where(QStringLiteral("detail")), {"when", "font", "highlight"});
    part.detailWhen = detail.condition(QStringLiteral("when"));
    part.detailFont = detail.fontChoice(QStringLiteral("font"));
    const QJsonArray list = detail.array(QStringLiteral("highlight"));
    for (int i = 0; i < list.size(); ++i) {
        const Reader r(detail.objectAt(QStringLiteral("highlight"), i), detail.where(QStringLiteral("highlight"), i),
                       {"when", "font", "background"});
        Highlight h;
        // Checked by hand because condition() is also used for optional conditions; a highlight
        // without "when" would apply to no row.
        if (!r.has(QStringLiteral("when")))
            r.fail(QStringLiteral("when"), QStringLiteral("entrada obrigatória"));
        h.when = r.condition(QStringLiteral("when"));
        h.font = r.fontChoice(QStringLiteral("font"));
        h.background = r.color(QStringLiteral("background"));
        part.highlights.push_back(h);
    }
}

void readCrosstab(const Reader& top, Part& part)
{
    if (!top.has(QStringLiteral("crosstab")))
        return;
    const Reader r(top.object(QStringLiteral("crosstab")), top.where(QStringLiteral("crosstab")),
                   {"rows", "columns", "value", "format", "formats", "total"});
    CrosstabDef c;
    // Rows and columns are sub-objects, each read by its own Reader so that a failure names its
    // path.
    const Reader rows(r.object(QStringLiteral("rows")), r.where(QStringLiteral("rows")), {"field", "title", "label", "width"});
    c.rowField = rows.requiredText(QStringLiteral("field")).trimmed();
    c.rowTitle = rows.textTemplate(QStringLiteral("title"), c.rowField);
    c.rowLabel = rows.textTemplate(QStringLiteral("label"), QStringLiteral("{%1}").arg(c.rowField));
    c.rowWidth = rows.number(QStringLiteral("width"), 40, 1, 1000);
    const Reader columns(r.object(QStringLiteral("columns")), r.where(QStringLiteral("columns")), {"field", "title", "width", "months"});
    c.columnField = columns.requiredText(QStringLiteral("field")).trimmed();
    c.columnTitle = columns.textTemplate(QStringLiteral("title"), QStringLiteral("{%1}").arg(c.columnField));
    c.columnWidth = columns.number(QStringLiteral("width"), 20, 1, 1000);
    // "months" is optional, but when present it needs both "from" and "to".
    if (columns.has(QStringLiteral("months"))) {
        const Reader months(columns.object(QStringLiteral("months")), columns.where(QStringLiteral("months")), {"from", "to"});
        c.monthsFrom = months.requiredCondition(QStringLiteral("from"));
        c.monthsTo = months.requiredCondition(QStringLiteral("to"));
    }
    c.value = r.requiredCondition(QStringLiteral("value"));
    c.format = r.format(QStringLiteral("format"));
    const QJsonArray formats = r.array(QStringLiteral("formats"));
    for (int i = 0; i < formats.size(); ++i) {
        const Reader f(r.objectAt(QStringLiteral("formats"), i), r.where(QStringLiteral("formats"), i), {"when", "format"});
        // Each entry of "formats" needs both its condition and its format.
        if (!f.has(QStringLiteral("format")))
            f.fail(QStringLiteral("format"), QStringLiteral("entrada obrigatória"));
        c.formats.push_back({f.requiredCondition(QStringLiteral("when")), f.format(QStringLiteral("format"))});
    }
    c.totalTitle = r.textTemplate(QStringLiteral("total"), QStringLiteral("Total"));
    // This test relies on readPart having read columns, groups and opening before the crosstab.
    if (!part.columns.empty() || !part.groups.empty() || !part.opening.empty())
        r.fail({}, QStringLiteral("uma tabela cruzada não tem \"columns\", \"groups\" nem \"opening\""));
    part.crosstab = c;
}

void readCarryForward(const Reader& top, Part& part)
{
    if (!top.has(QStringLiteral("carryForward")))
        return;
    const Reader r(top.object(QStringLiteral("carryForward")), top.where(QStringLiteral("carryForward")), {"columns", "bottom", "top"});
    CarryForward c;
    c.columns = r.texts(QStringLiteral("columns"));
    // The column names are checked later in readPart against the part's column fields.
    if (c.columns.isEmpty())
        r.fail(QStringLiteral("columns"), QStringLiteral("entrada obrigatória"));
    c.bottom = r.textTemplate(QStringLiteral("bottom"), QStringLiteral("A transportar"));
    c.top = r.textTemplate(QStringLiteral("top"), QStringLiteral("Transporte"));
    part.carryForward = c;
}

// The keys a part may hold; the top-level object and every section accept them, since the
// top-level object is also the main part.
const char* const kPartKeys[] = {"source", "fields", "columns", "opening", "sort", "groups", "sortByGroups", "detail", "totals",
                                 "totalLabel", "countLine", "summary", "noData", "crosstab", "carryForward"};

// The order of reads matters: the source first, columns, groups and opening before the crosstab
// that forbids them, and the reference checks on names only after everything is read.
Part readPart(const Reader& r, Definition& d, bool main)
{
    Part part;
    part.main = main;
    readSource(r, d, part);
    const QJsonObject fields = r.object(QStringLiteral("fields"));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // A Reader over the whole "fields" object, so that requiredCondition can parse the value
        // of the current key and report failures under "fields".
        const Reader f(fields, r.where(QStringLiteral("fields")), fields.keys());
        part.fields.push_back({it.key(), f.requiredCondition(it.key())});
    }
    readColumns(r, part);
    part.opening = readLines(r, QStringLiteral("opening"));
    const QJsonArray sort = r.array(QStringLiteral("sort"));
    for (int i = 0; i < sort.size(); ++i) {
        SortKey key;
        // A sort key is either a bare field name (ascending) or an object with a field and an
        // order.
        if (sort[i].isString()) {
            key.field = sort[i].toString().trimmed();
        } else {
            const Reader s(r.objectAt(QStringLiteral("sort"), i), r.where(QStringLiteral("sort"), i), {"field", "order"});
            key.field = s.requiredText(QStringLiteral("field")).trimmed();
            key.descending = s.choice<bool>(QStringLiteral("order"), false, {{"asc", false}, {"desc", true}});
        }
        if (key.field.isEmpty())
            r.fail(QStringLiteral("sort"), QStringLiteral("esperado o nome de um campo"));
        part.sort.push_back(key);
    }
    readGroups(r, part, d.fontSize);
    // Unless turned off, the rows are sorted by the group fields.
    part.sortByGroups = r.flag(QStringLiteral("sortByGroups"), true);
    readDetail(r, part);
    part.totals = r.texts(QStringLiteral("totals"));
    part.totalLabel = r.textTemplate(QStringLiteral("totalLabel"), QStringLiteral("Total geral"));
    // A count line is printed by default only for a part that reads rows and is no crosstab;
    // otherwise the default is empty.
    part.countLine = r.textTemplate(QStringLiteral("countLine"),
                                    part.readsData() && !r.has(QStringLiteral("crosstab")) ? QStringLiteral("Total de registros: {#count:number}")
                                                                                          : QString());
    part.summary = readLines(r, QStringLiteral("summary"));
    part.noData = r.textTemplate(QStringLiteral("noData"), QStringLiteral("Nenhum registro encontrado."));
    readCrosstab(r, part);
    readCarryForward(r, part);

    // A part with no rows to read can print only lines, so any column, group, total or crosstab is
    // an error.
    if (!part.readsData() && (!part.columns.empty() || !part.groups.empty() || !part.totals.isEmpty() || part.crosstab))
        throw DefinitionError(QStringLiteral("um relatório sem fonte de dados não tem colunas, grupos nem totais"));
    QStringList columnFields;
    for (const ColumnDef& c : part.columns)
        columnFields << c.field;
    // Names are compared without regard to case: a total "valor" matches a column whose field is
    // "Valor".
    auto requireColumns = [&](const QString& where, const QStringList& names) {
        for (const QString& f : names) {
            if (!columnFields.contains(f, Qt::CaseInsensitive))
                throw DefinitionError(QStringLiteral("%1: %2 não é uma das colunas").arg(where, f));
        }
    };
    requireColumns(r.where(QStringLiteral("totals")), part.totals);
    for (std::size_t i = 0; i < part.groups.size(); ++i)
        requireColumns(r.where(QStringLiteral("groups"), int(i)) + QStringLiteral(".sums"), part.groups[i].sums);
    if (part.carryForward)
        requireColumns(r.where(QStringLiteral("carryForward.columns")), part.carryForward->columns);
    return part;
}

// Every formula and parameter that a text or condition names must exist, so that a typing
// error in a definition shows when it is read, not as an empty piece of a printed page.
class ReferenceCheck {
public:
    // Holds only a reference to the Definition, so it is used while that Definition is alive and
    // fully read.
    explicit ReferenceCheck(const Definition& d) : m_d(d) {}

    // Walks a template's pieces: {@name} needs a formula, {?name} a parameter, and an embedded
    // expression is checked as a tree that may use fields.
    void text(const QString& where, const TextTemplate& t) const
    {
        for (const auto& piece : t.pieces()) {
            if (piece.kind == TextTemplate::Kind::Formula && !m_d.formula(piece.text))
                throw DefinitionError(QStringLiteral("%1: a fórmula {@%2} não está em \"formulas\"").arg(where, piece.text));
            if (piece.kind == TextTemplate::Kind::Parameter && !m_d.parameter(piece.text))
                throw DefinitionError(QStringLiteral("%1: o parâmetro {?%2} não está em \"parameters\"").arg(where, piece.text));
            if (piece.kind == TextTemplate::Kind::Expression)
                tree(where, piece.expression.get(), true);
        }
    }

    // The `fields` flag is false for conditions decided once per print, where a field reference
    // has no row to read from.
    void tree(const QString& where, const FormulaNode* n, bool fields) const
    {
        visitFormula(n, [&](const FormulaNode& node) {
            if (node.kind == FormulaNode::Kind::FormulaRef && !m_d.formula(node.name))
                throw DefinitionError(QStringLiteral("%1: a fórmula {@%2} não está em \"formulas\"").arg(where, node.name));
            if (node.kind == FormulaNode::Kind::ParamRef && !m_d.parameter(node.name))
                throw DefinitionError(QStringLiteral("%1: o parâmetro {?%2} não está em \"parameters\"").arg(where, node.name));
            if (node.kind == FormulaNode::Kind::Field && !fields)
                throw DefinitionError(QStringLiteral("%1: esta condição é decidida uma vez por impressão e não pode usar campos").arg(where));
        });
    }

    // Every text slot of each line and every cell is checked with fields allowed; only the line's
    // "when" follows the caller's flag.
    void lines(const QString& where, const std::vector<Line>& lines, bool fields) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The location shows the line's index, e.g. "header[2]".
            const QString at = QStringLiteral("%1[%2]").arg(where).arg(i);
            const Line& l = lines[i];
            for (const TextTemplate* t : {&l.text, &l.left, &l.center, &l.right})
                text(at, *t);
            for (const Cell& c : l.cells) {
                text(at, c.text);
                tree(at, c.value.get(), true);
            }
            tree(at + QStringLiteral(".when"), l.when.get(), fields);
        }
    }

    // `at` is empty for the main part and "sections[n]." for a section, so a failure reads e.g.
    // "sections[0].columns[1].when".
    void part(const QString& at, const Part& p) const
    {
        // Section headings are checked with fields forbidden, like the body lines and the
        // conditions of columns, crosstab formats and months.
        lines(at + QStringLiteral("heading"), p.heading, false);
        for (const ComputedField& f : p.fields)
            tree(at + QStringLiteral("fields.") + f.name, f.formula.get(), true);
        for (std::size_t i = 0; i < p.columns.size(); ++i) {
            text(at + QStringLiteral("columns[%1].title").arg(i), p.columns[i].title);
            tree(at + QStringLiteral("columns[%1].value").arg(i), p.columns[i].value.get(), true);
            tree(at + QStringLiteral("columns[%1].when").arg(i), p.columns[i].when.get(), false);
        }
        for (std::size_t i = 0; i < p.groups.size(); ++i) {
            lines(at + QStringLiteral("groups[%1].header").arg(i), p.groups[i].header, true);
            lines(at + QStringLiteral("groups[%1].footer").arg(i), p.groups[i].footer, true);
            text(at + QStringLiteral("groups[%1].continued").arg(i), p.groups[i].continued);
        }
        tree(at + QStringLiteral("detail.when"), p.detailWhen.get(), true);
        for (std::size_t i = 0; i < p.highlights.size(); ++i)
            tree(at + QStringLiteral("detail.highlight[%1].when").arg(i), p.highlights[i].when.get(), true);
        lines(at + QStringLiteral("opening"), p.opening, true);
        text(at + QStringLiteral("totalLabel"), p.totalLabel);
        text(at + QStringLiteral("countLine"), p.countLine);
        lines(at + QStringLiteral("summary"), p.summary, true);
        text(at + QStringLiteral("noData"), p.noData);
        if (p.crosstab) {
            for (const TextTemplate* t : {&p.crosstab->rowTitle, &p.crosstab->rowLabel, &p.crosstab->columnTitle, &p.crosstab->totalTitle})
                text(at + QStringLiteral("crosstab"), *t);
            tree(at + QStringLiteral("crosstab.value"), p.crosstab->value.get(), true);
            for (std::size_t i = 0; i < p.crosstab->formats.size(); ++i)
                tree(at + QStringLiteral("crosstab.formats[%1].when").arg(i), p.crosstab->formats[i].when.get(), false);
            tree(at + QStringLiteral("crosstab.columns.months"), p.crosstab->monthsFrom.get(), false);
            tree(at + QStringLiteral("crosstab.columns.months"), p.crosstab->monthsTo.get(), false);
        }
        if (p.carryForward) {
            text(at + QStringLiteral("carryForward.bottom"), p.carryForward->bottom);
            text(at + QStringLiteral("carryForward.top"), p.carryForward->top);
        }
        // The selection is held as text, so it is parsed again to check its formula and parameter
        // references.
        tree(at + QStringLiteral("source.selection"), parseFormula(p.selection).get(), true);
    }

private:
    const Definition& m_d;
};

// E.g. "VENDAS_ORA.rpt" is Oracle and "VENDAS_SQL.rpt" or "VENDAS.rpt" SQL Server;
// completeBaseName keeps any inner dots, so "a.b_ORA.rpt" also ends in "_ORA".
Dialect dialectOfFileName(const QString& path)
{
    return QFileInfo(path).completeBaseName().endsWith(QLatin1String("_ORA"), Qt::CaseInsensitive) ? Dialect::Oracle
                                                                                                  : Dialect::SqlServer;
}

} // namespace

// The part marked main, else the first part; parseDefinition always adds a main part, so a parsed
// Definition has one.
Part& Definition::main()
{
    for (Part& p : parts) {
        if (p.main)
            return p;
    }
    return parts.front();
}

const Part& Definition::main() const
{
    // Reuses the non-const search; nothing is modified through the cast.
    return const_cast<Definition*>(this)->main();
}

// Linear search without regard to case; the first match wins.
const FormulaDef* Definition::formula(const QString& name) const
{
    for (const FormulaDef& f : formulas) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// Full names are searched before declared names, so a parameter whose full name matches wins over
// another whose declared name does.
const ParameterDef* Definition::parameter(const QString& name) const
{
    for (const ParameterDef& p : parameters) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    for (const ParameterDef& p : parameters) {
        if (p.declared.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

Definition parseDefinition(const QByteArray& json, const QString& path)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        const QByteArray before = json.left(error.offset);
        const int line = int(before.count('\n')) + 1;
        const int column = int(error.offset - (before.lastIndexOf('\n') + 1)) + 1;
        throw DefinitionError(QStringLiteral("JSON inválido na linha %1, coluna %2: %3").arg(line).arg(column).arg(error.errorString()));
    }
    if (!doc.isObject())
        throw DefinitionError(QStringLiteral("o arquivo deve conter um objeto JSON"));

    // The part keys are added because the top-level object also holds the main part.
    QStringList topKeys = {"dialect", "title", "windowTitle", "page", "fontSize", "formulas", "parameters",
                           "header", "body", "pageFooter", "sections"};
    for (const char* key : kPartKeys)
        topKeys << QLatin1String(key);
    const Reader top(doc.object(), QStringLiteral("relatório"), topKeys);
    Definition d;
    d.path = path;
    // A "dialect" entry overrides the one implied by the file name.
    d.dialect = top.choice<Dialect>(QStringLiteral("dialect"), dialectOfFileName(path),
                                    {{"sqlserver", Dialect::SqlServer}, {"oracle", Dialect::Oracle}});
    d.title = top.textTemplate(QStringLiteral("title"));
    d.windowTitle = top.textTemplate(QStringLiteral("windowTitle"));
    d.fontSize = top.number(QStringLiteral("fontSize"), 8, 5, 20);

    const Reader page(top.object(QStringLiteral("page")), top.where(QStringLiteral("page")), {"size", "orientation", "margin"});
    d.pageSize = page.choice<QPageSize::PageSizeId>(QStringLiteral("size"), QPageSize::A4,
                                                    {{"A4", QPageSize::A4}, {"A3", QPageSize::A3},
                                                     {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}});
    d.landscape = page.choice<bool>(QStringLiteral("orientation"), false, {{"portrait", false}, {"landscape", true}});
    d.marginMm = page.number(QStringLiteral("margin"), 10, 0, 50);

    readFormulasAndParameters(top, d);
    d.header = readLines(top, QStringLiteral("header"));
    d.body = readLines(top, QStringLiteral("body"));
    // The page footer: a text is printed at the right; lines give it in full.
    if (top.raw(QStringLiteral("pageFooter")).isString() || !top.has(QStringLiteral("pageFooter"))) {
        const TextTemplate footer = top.textTemplate(QStringLiteral("pageFooter"), QStringLiteral("Página {#page} de {#pages}"));
        if (!footer.isEmpty()) {
            Line line;
            line.text = footer;
            line.align = Align::Right;
            d.pageFooter.push_back(line);
        }
    } else {
        d.pageFooter = readLines(top, QStringLiteral("pageFooter"));
    }

    // Sections keep their file order within each of the two lists.
    const QJsonArray sections = top.array(QStringLiteral("sections"));
    std::vector<Part> before;
    std::vector<Part> after;
    QStringList sectionKeys = {"heading", "before", "newPage"};
    for (const char* key : kPartKeys)
        sectionKeys << QLatin1String(key);
    for (int i = 0; i < sections.size(); ++i) {
        const Reader r(top.objectAt(QStringLiteral("sections"), i), top.where(QStringLiteral("sections"), i), sectionKeys);
        // Each section also takes a heading and a "newPage" flag, which the main part does not
        // read.
        Part part = readPart(r, d, false);
        part.heading = readLines(r, QStringLiteral("heading"));
        part.newPage = r.flag(QStringLiteral("newPage"), false);
        (r.flag(QStringLiteral("before"), false) ? before : after).push_back(std::move(part));
    }
    // Print order: the "before" sections, then the main part, then the rest.
    d.parts = std::move(before);
    d.parts.push_back(readPart(top, d, true));
    for (Part& p : after)
        d.parts.push_back(std::move(p));

    // Run only after every part is read, so references across parts and to all formulas and
    // parameters resolve.
    const ReferenceCheck check(d);
    check.text(QStringLiteral("title"), d.title);
    check.text(QStringLiteral("windowTitle"), d.windowTitle);
    check.lines(QStringLiteral("header"), d.header, true);
    check.lines(QStringLiteral("body"), d.body, false);
    check.lines(QStringLiteral("pageFooter"), d.pageFooter, true);
    // The index counts the non-main parts in the order of d.parts.
    int section = 0;
    for (const Part& p : d.parts)
        check.part(p.main ? QString() : QStringLiteral("sections[%1].").arg(section++), p);
    return d;
}

namespace {

// The whole of a file the definitions are read from; a file of the database in use is never
// opened (its close would drop the connection's locks).
QByteArray readWhole(const QString& path, const QString& failure)
{
    QFile file;
    QString cause;
    // The failure text is prefixed to the cause given by openToRead.
    if (!userfile::openToRead(file, path, &cause))
        throw DefinitionError(failure + cause);
    return file.readAll();
}

} // namespace

Definition loadDefinition(const QString& path)
{
    return parseDefinition(readWhole(path, QStringLiteral("não foi possível abrir o arquivo: ")), path);
}

QStringList installDefinitions(const QString& sourceFolder, const QString& targetFolder)
{
    QDir source(sourceFolder);
    if (!source.exists())
        throw DefinitionError(QStringLiteral("a pasta %1 não existe").arg(sourceFolder));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(targetFolder))
        throw DefinitionError(QStringLiteral("não foi possível criar a pasta %1").arg(targetFolder));
    QStringList written;
    const QDir target(targetFolder);
    // An installed file is replaced whole: one that cannot be written stays as it was.
    auto copy = [&](const QString& to, const QByteArray& content) {
        try {
            userfile::Replacement out(to);
            out.write(content);
            out.commit();
        } catch (const userfile::Failure& failure) {
            throw DefinitionError(QStringLiteral("%1: %2").arg(to, failure.cause()));
        }
        written << to;
    };
    for (const QFileInfo& info : source.entryInfoList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        const QString base = info.completeBaseName();
        QStringList names;
        // A file already suffixed _SQL or _ORA is copied under its own name; any other becomes two
        // files, e.g. "VENDAS.rpt" gives "VENDAS_SQL.rpt" and "VENDAS_ORA.rpt".
        if (base.endsWith(QLatin1String("_SQL"), Qt::CaseInsensitive) || base.endsWith(QLatin1String("_ORA"), Qt::CaseInsensitive))
            names << info.fileName();
        else
            names << base + QStringLiteral("_SQL.rpt") << base + QStringLiteral("_ORA.rpt");
        const QByteArray content = readWhole(info.filePath(), info.fileName() + QStringLiteral(": "));
        for (const QString& name : names) {
            const QString to = target.filePath(name);
            // Check each file as it will be read, so that a broken definition fails here.
            try {
                // Parsing with the target path sets the dialect from the target's name, so one
                // unsuffixed file is checked once as SQL Server and once as Oracle, and each
                // dialect must find its own texts.
                parseDefinition(content, to);
            } catch (const DefinitionError& e) {
                // The first broken definition stops the install; files copied before it stay in
                // the target folder.
                throw DefinitionError(QStringLiteral("%1: %2").arg(info.fileName(), e.message()));
            }
            copy(to, content);
        }
    }
    // The images the definitions print (a letterhead) lie beside them.
    for (const QFileInfo& info : source.entryInfoList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                                      QDir::Files, QDir::Name)) {
        // Images are copied as they are, without any check.
        copy(target.filePath(info.fileName()), readWhole(info.filePath(), info.fileName() + QStringLiteral(": ")));
    }
    return written;
}

} // namespace report
