// The layout made ready: every text, condition and formula of the definition bound to the
// columns of its rows, and the summaries recorded with the place that reads them.
#include "platform/report/Layout.h"

#include "platform/file/ReadFile.h"
#include "platform/report/Errors.h"
#include "platform/report/LayoutContext.h"
#include "platform/report/PreparedRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace report {

namespace {

// Points per millimetre: 72 points to the inch over 25.4 mm to the inch, so a column 10 mm wide
// takes about 28.35 points.
constexpr double kPointsPerMm = 72.0 / 25.4;

// Where a formula stands, which decides what it may read.
enum SiteKind {
    // The kinds start at 1 and fit in the low byte of a site number; site() puts the group's index
    // above them.
    RowSite = 1,    // computed fields, group keys, sort keys: the row alone
    DetailSite,     // the detail line and its conditions
    HeaderSite,     // a group's header (with the group's index)
    FooterSite,     // a group's footer
    PartEndSite,    // totals, count and summary lines of a part
    PageSite,       // title, header and page footer lines, a section's heading: fields, no summaries
    BodySite,       // the body of a letter: no row at all
    CrossValueSite, // a cross table's value: summaries of its cell
    CrossKeySite,   // a cross table's column title: its key as the field
};

// Packs a site as the kind in the low eight bits and the group's index from bit 8 up:
// site(HeaderSite, 2) is 3 | (2 << 8) = 515, which kindOf() turns back into HeaderSite (515 & 0xFF
// = 3) and groupOf() into 2.
int site(SiteKind kind, int group = 0) { return int(kind) | (group << 8); }
SiteKind kindOf(int site) { return SiteKind(site & 0xFF); }
int groupOf(int site) { return site >> 8; }

// Turns a formula's error into the report's error, naming the place and the position. It never
// returns, so compileFormula and compileField can end inside their catch blocks without a return.
[[noreturn]] void formulaFailure(const QString& where, int position, const QString& message)
{
    throw reportError(kErrFormula, QStringLiteral("Erro na fórmula de %1, posição %2: %3").arg(where).arg(position).arg(message));
}

} // namespace

// What the names of a formula stand for in one place of one part.
class PartBinder : public Binder {
public:
    // `where` is the site, packed as site() packs it. `entry` is the place's name, kept with each
    // summary this binder records. `crossSummaries` is the cross table's own list and is only read
    // at CrossValueSite.
    PartBinder(Layout& layout, layout::Part* part, int where, QString entry = {},
               std::vector<layout::Summary>* crossSummaries = nullptr)
        : m_layout(layout), m_part(part), m_site(where), m_entry(std::move(entry)), m_cross(crossSummaries)
    {
    }

    // Looks a name up in order: without a part, or in the body, the base Binder decides; a cross
    // table's column title reads only its column field; otherwise the part's data columns come
    // first, then its computed fields. All names compare without regard to case.
    Expr field(const FormulaNode& node) override
    {
        const SiteKind kind = kindOf(m_site);
        if (!m_part || kind == BodySite)
            return Binder::field(node);
        if (kind == CrossKeySite) {
            if (node.name.compare(m_part->def->crosstab->columnField, Qt::CaseInsensitive) != 0)
                throw FormulaError(node.position, QStringLiteral("o título da coluna só lê o campo %1").arg(m_part->def->crosstab->columnField));
            // In a column title the column's key at hand stands as field 0.
            Expr e;
            e.op = Expr::Op::Field;
            e.index = 0;
            e.position = node.position;
            return e;
        }
        for (std::size_t i = 0; i < m_part->columns.size(); ++i) {
            if (m_part->columns[i].name.compare(node.name, Qt::CaseInsensitive) == 0) {
                Expr e;
                e.op = Expr::Op::Column;
                e.index = int(i);
                e.columnType = m_part->columns[i].type;
                e.position = node.position;
                return e;
            }
        }
        for (std::size_t i = 0; i < m_part->fieldNames.size(); ++i) {
            if (m_part->fieldNames[i].compare(node.name, Qt::CaseInsensitive) == 0) {
                // A computed field is compiled when first named, so one field may read another
                // declared after it; compileField's state catches a field that leads back to
                // itself.
                m_layout.compileField(*m_part, int(i), node.position);
                Expr e;
                e.op = Expr::Op::Field;
                e.index = int(i);
                e.position = node.position;
                return e;
            }
        }
        throw FormulaError(node.position, QStringLiteral("o campo {%1} não está nos dados do relatório nem em \"fields\"").arg(node.name));
    }

    Value formula(const FormulaNode& node) override
    {
        // A {@name} reads the value already worked out for the report, keyed by its lower-cased
        // name, and folds it into the formula as a constant.
        const FormulaDef* f = m_layout.m_def.formula(node.name);
        if (!f)
            throw FormulaError(node.position, QStringLiteral("a fórmula {@%1} não existe no relatório").arg(node.name));
        return convert(m_layout.m_values.formulas.at(f->name.toLower()), node);
    }

    Value parameter(const FormulaNode& node) override
    {
        const ParameterDef* p = m_layout.m_def.parameter(node.name);
        if (!p)
            throw FormulaError(node.position, QStringLiteral("o parâmetro {?%1} não existe no relatório").arg(node.name));
        return convert(m_layout.m_values.parameters.at(p->name.toLower()), node);
    }

    // Records each summary a formula calls for with the scope it sums over, and returns an
    // expression that reads it by index. It also marks whether the value is read as it stands
    // ("live") or must be known before its rows are drawn.
    Expr summary(SummaryKind kind, const FormulaNode& call, Expr argument, const QString& scopeName) override
    {
        const SiteKind where = kindOf(m_site);
        // A cross table's value sums the rows of its cell, so its summaries go to the table's own
        // list and are always read live.
        if (where == CrossValueSite) {
            if (isRunning(kind))
                throw FormulaError(call.position, QStringLiteral("uma tabela cruzada não tem totais acumulados"));
            m_cross->push_back({kind, {argument, m_entry}, 0});
            return summaryExpr(int(m_cross->size()) - 1, true, call.position);
        }
        // Rows and page lines, the body and a column title have no rows to sum, so a summary there
        // is refused.
        if (!m_part || where == RowSite || where == PageSite || where == BodySite || where == CrossKeySite)
            throw FormulaError(call.position, QStringLiteral("%1 não cabe aqui: os resumos ficam nas linhas do relatório, "
                                                             "nos grupos e nos totais").arg(call.name));
        // Group g's header and footer stand at scope g + 1, and scope 0 is the whole part; by
        // default a summary sums the group it stands in, or the part.
        const int groupLevel = where == HeaderSite || where == FooterSite ? groupOf(m_site) + 1 : 0;
        int scope = where == HeaderSite || where == FooterSite ? groupLevel : 0;
        // A named scope is "report" or the field of one of the part's groups: with groups on
        // region then city, naming city gives scope 2. An unknown name throws.
        if (!scopeName.isEmpty()) {
            scope = -1;
            if (scopeName.compare(QLatin1String("report"), Qt::CaseInsensitive) == 0)
                scope = 0;
            for (std::size_t g = 0; g < m_part->groups.size() && scope < 0; ++g) {
                if (m_part->def->groups[g].field.compare(scopeName, Qt::CaseInsensitive) == 0)
                    scope = int(g) + 1;
            }
            if (scope < 0)
                throw FormulaError(call.position, QStringLiteral("o grupo '%1' não existe: use 'report' ou o campo de um grupo").arg(scopeName));
        }
        // A running summary is read as it stands. Any other is complete only in its own group's
        // footer or at the part's end, after its last row. Read anywhere else (a header, a detail
        // line, an inner group's footer reading an outer group), it needs the prepass, which sums
        // the rows before they are drawn.
        bool live = isRunning(kind);
        if (!live) {
            // A group may read its own summaries and those of the groups around it; an inner
            // group's scope is higher than its level and is refused.
            if ((where == HeaderSite || where == FooterSite) && scope > groupLevel)
                throw FormulaError(call.position, QStringLiteral("um grupo lê os resumos dele e dos grupos que o contêm"));
            if (where == PartEndSite && scope != 0)
                throw FormulaError(call.position, QStringLiteral("os totais do relatório leem resumos do relatório ('report')"));
            live = (where == FooterSite && scope == groupLevel) || where == PartEndSite;
            if (!live)
                m_part->needsPrepass = true;
        }
        // The entry keeps the place with the summary; the returned index is its position in the
        // part's list.
        m_part->summaries.push_back({kind, {std::move(argument), m_entry}, scope});
        return summaryExpr(int(m_part->summaries.size()) - 1, live, call.position);
    }

private:
    static Expr summaryExpr(int index, bool live, int position)
    {
        Expr e;
        e.op = Expr::Op::Summary;
        e.index = index;
        e.live = live;
        e.position = position;
        return e;
    }

    static Value convert(const QVariant& v, const FormulaNode& node)
    {
        try {
            return Value::fromVariant(v);
        } catch (const DecimalError& error) {
            throw FormulaError(node.position, error.message());
        }
    }

    Layout& m_layout;
    layout::Part* m_part;
    int m_site;
    QString m_entry;
    std::vector<layout::Summary>* m_cross;
};

// The text `where` names the place in messages and summaries, and `where_` is the site. A
// FormulaError from the compile leaves as the report's error for that place.
layout::Formula Layout::compileFormula(const FormulaNode& node, const QString& where, layout::Part* part, int where_)
{
    PartBinder binder(*this, part, where_, where);
    try {
        return {compile(node, binder), where};
    } catch (const FormulaError& e) {
        formulaFailure(where, e.position(), e.message());
    }
}

// fieldState is 0 before a field is compiled, 1 while it compiles and 2 after. Meeting state 1
// again means a cycle, such as a = b + 1 with b = a * 2. Fields compile at RowSite, so they read
// their row alone and no summary.
void Layout::compileField(layout::Part& part, int index, int position)
{
    char& state = part.fieldState[std::size_t(index)];
    if (state == 2)
        return;
    if (state == 1)
        throw FormulaError(position, QStringLiteral("o campo calculado %1 depende de si mesmo").arg(part.fieldNames[std::size_t(index)]));
    // The mark is set before compiling, so a name that comes back through PartBinder::field sees
    // it.
    state = 1;
    const ComputedField& def = part.def->fields[std::size_t(index)];
    PartBinder binder(*this, &part, site(RowSite), QStringLiteral("fields.%1").arg(def.name));
    try {
        part.fields[std::size_t(index)] = {compile(*def.formula, binder), QStringLiteral("fields.%1").arg(def.name)};
    } catch (const FormulaError& e) {
        formulaFailure(QStringLiteral("fields.%1").arg(def.name), e.position(), e.message());
    }
    state = 2;
}

// Turns each piece of a template into a literal, a compiled formula, a constant or a special
// value, in the template's order.
layout::Text Layout::compileText(const TextTemplate& text, const QString& where, layout::Part* part, int where_)
{
    layout::Text out;
    for (const TextTemplate::Piece& piece : text.pieces()) {
        layout::Text::Piece p;
        p.format = piece.format;
        switch (piece.kind) {
        case TextTemplate::Kind::Literal: p.literal = piece.text; break;
        // A {@name} piece compiles as a one-node formula reference at position 1, the same path as
        // a formula naming it.
        case TextTemplate::Kind::Formula: {
            FormulaNode node;
            node.kind = FormulaNode::Kind::FormulaRef;
            node.name = piece.text;
            node.position = 1;
            p.formula = compileFormula(node, where, part, where_);
            break;
        }
        case TextTemplate::Kind::Parameter: {
            // A parameter shows as the form sent it (a period's end with its blank).
            const ParameterDef* def = m_def.parameter(piece.text);
            // A parameter piece shows the text the form sent, held as a constant, not the
            // parameter's typed value.
            layout::Formula f;
            f.expr.constant = Value::of(m_values.parameterTexts.at(def->name.toLower()));
            f.where = where;
            p.formula = f;
            break;
        }
        case TextTemplate::Kind::Field: {
            FormulaNode node;
            node.kind = FormulaNode::Kind::Field;
            node.name = piece.text;
            node.position = 1;
            p.formula = compileFormula(node, where, part, where_);
            break;
        }
        case TextTemplate::Kind::Expression:
            p.formula = compileFormula(*piece.expression, where, part, where_);
            break;
        // Any special name other than page, pages, count and date is taken as the time.
        case TextTemplate::Kind::Special: {
            const QString s = piece.text.toLower();
            p.special = s == u"page" ? layout::Text::Special::Page
                : s == u"pages"      ? layout::Text::Special::Pages
                : s == u"count"      ? layout::Text::Special::Count
                : s == u"date"       ? layout::Text::Special::Date
                                     : layout::Text::Special::Time;
            break;
        }
        }
        out.pieces.push_back(std::move(p));
    }
    // Once any text compiled shows {#pages}, the flag stays set for the whole layout.
    m_usesPageCount = m_usesPageCount || out.usesPageCount();
    return out;
}

// Images are loaded once per file name as the definition writes it, from the definition's own
// folder; ids count from 1 in the order of loading. A file that cannot be opened or read raises a
// definition error.
ReportImagePtr Layout::image(const QString& file)
{
    const auto found = m_images.find(file);
    if (found != m_images.end())
        return found->second;
    const QString path = QFileInfo(m_def.path).dir().filePath(file);
    auto loaded = std::make_shared<ReportImage>();
    loaded->id = int(m_images.size()) + 1;
    QFile read;
    if (!userfile::openToRead(read, path) || !loaded->image.load(&read, nullptr))
        throw reportError(kErrDefinition, QStringLiteral("A imagem %1 do relatório %2 não foi encontrada ou não pôde ser lida.")
                                              .arg(file, QFileInfo(m_def.path).fileName()));
    m_images[file] = loaded;
    return loaded;
}

// Compiles each line of a band under the name where[i], its cells under where[i].cells[c]; a
// cell's own position is in millimetres from the left margin.
layout::Band Layout::compileBand(const std::vector<Line>& lines, const QString& where, layout::Part* part, int where_)
{
    layout::Band band;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const QString at = QStringLiteral("%1[%2]").arg(where).arg(i);
        layout::LineSpec spec;
        spec.def = &line;
        spec.text = compileText(line.text, at, part, where_);
        spec.left = compileText(line.left, at, part, where_);
        spec.center = compileText(line.center, at, part, where_);
        spec.right = compileText(line.right, at, part, where_);
        if (line.when)
            spec.when = compileFormula(*line.when, at + QStringLiteral(".when"), part, where_);
        if (line.kind == Line::Kind::Image)
            spec.image = image(line.image);
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            const Cell& cell = line.cells[c];
            const QString cellAt = QStringLiteral("%1.cells[%2]").arg(at).arg(c);
            layout::CellSpec out;
            out.x = m_margin + cell.x * kPointsPerMm;
            out.width = cell.width * kPointsPerMm;
            out.format = cell.format;
            // A cell naming a column takes that printed column's place and width, and its format
            // when the cell's is automatic. When the column is not printed (its condition left it
            // out) the cell is hidden.
            if (!cell.column.isEmpty()) {
                out.hidden = true;
                for (std::size_t v = 0; part && v < part->visible.size(); ++v) {
                    if (part->visible[v].def->field.compare(cell.column, Qt::CaseInsensitive) == 0) {
                        out.column = int(v);
                        out.hidden = false;
                        out.x = part->visible[v].x;
                        out.width = part->visible[v].width;
                        if (cell.format.isAutomatic())
                            out.format = part->visible[v].def->format;
                    }
                }
                // The name is checked against every column the definition declares, not only those
                // printed, so a column left out by its condition passes and an unknown name
                // throws.
                bool known = false;
                for (const ColumnDef& c2 : part ? part->def->columns : std::vector<ColumnDef>{})
                    known = known || c2.field.compare(cell.column, Qt::CaseInsensitive) == 0;
                if (!known)
                    throw reportError(kErrDefinition, QStringLiteral("O arquivo de relatório %1 é inválido: %2: a coluna %3 não existe.")
                                                          .arg(QFileInfo(m_def.path).fileName(), cellAt, cell.column));
            }
            out.text = compileText(cell.text, cellAt, part, where_);
            if (cell.value)
                out.value = compileFormula(*cell.value, cellAt, part, where_);
            // Defaults: the column's alignment, else right for numbers and left for the rest;
            // numbers and computed values shrink to fit, other texts are cut with the mark.
            const bool numeric = out.format.kind() == Format::Kind::Number;
            out.align = cell.align.value_or(out.column >= 0 ? part->visible[std::size_t(out.column)].def->align
                                                            : (numeric ? Align::Right : Align::Left));
            out.fit = cell.fit.value_or(numeric || out.value ? Fit::Shrink : Fit::Mark);
            spec.cells.push_back(std::move(out));
        }
        band.lines.push_back(std::move(spec));
    }
    return band;
}

// Compiles one part in an order the steps depend on: computed fields, printed columns and their
// widths, group keys, then the bands, sums and texts that may name groups and columns.
void Layout::compilePart(layout::Part& part)
{
    const report::Part& def = *part.def;
    const QString prefix = def.main ? QString() : QStringLiteral("sections.");
    part.fieldNames.clear();
    for (const ComputedField& f : def.fields)
        part.fieldNames.push_back(f.name);
    part.fields.assign(def.fields.size(), {});
    part.fieldState.assign(def.fields.size(), 0);
    // A computed field may not share a data column's name. Each is compiled here; compileField
    // skips those already compiled as another's dependency.
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        for (const dbengine::Column& c : part.columns) {
            if (c.name.compare(def.fields[i].name, Qt::CaseInsensitive) == 0)
                throw reportError(kErrFormula, QStringLiteral("O campo calculado %1 tem o nome de uma coluna dos dados.").arg(def.fields[i].name));
        }
        compileField(part, int(i), 1);
    }

    // The columns printed, scaled together when they are wider than the page.
    double total = 0;
    auto fieldFormula = [&](const QString& name, const QString& where) {
        FormulaNode node;
        node.kind = FormulaNode::Kind::Field;
        node.name = name;
        node.position = 1;
        return compileFormula(node, where, &part, site(RowSite));
    };
    for (std::size_t i = 0; i < def.columns.size(); ++i) {
        const ColumnDef& c = def.columns[i];
        const QString where = prefix + QStringLiteral("columns[%1]").arg(i);
        // A column's condition is worked out once, now, without a part, so it reads only formulas
        // and parameters; when false the column is not printed at all.
        if (c.when) {
            PartBinder binder(*this, nullptr, site(BodySite));
            try {
                if (!evaluateTruth(compile(*c.when, binder), LayoutContext(*this)))
                    continue;
            } catch (const FormulaError& e) {
                formulaFailure(where + QStringLiteral(".when"), e.position(), e.message());
            }
        }
        layout::Column column;
        column.def = &c;
        column.value = c.value ? compileFormula(*c.value, where + QStringLiteral(".value"), &part, site(DetailSite))
                               : fieldFormula(c.field, where);
        // A column that shows a data column as it stands records its index and type; the detail
        // line may then be drawn straight from the held row.
        if (column.value.expr.op == Expr::Op::Column) {
            column.source = column.value.expr.index;
            column.type = part.columns[std::size_t(column.source)].type;
        }
        column.width = c.width * kPointsPerMm;
        total += column.width;
        part.visible.push_back(std::move(column));
    }
    // Columns wider than the page shrink by one factor and stand side by side from the margin:
    // with 500 points available and columns totalling 625, each keeps 0.8 of its width.
    const double available = m_page.width() - 2 * m_margin;
    const double scale = total > available ? available / total : 1.0;
    double x = m_margin;
    for (std::size_t i = 0; i < part.visible.size(); ++i) {
        layout::Column& c = part.visible[i];
        c.width *= scale;
        c.x = x;
        x += c.width;
        // Titles compile after the widths are set, at PageSite, so they may read fields but no
        // summary.
        c.title = compileText(c.def->title, prefix + QStringLiteral("columns[%1].title").arg(i), &part, site(PageSite));
    }

    // A column's sum on a sums line: a summary of the group, or of the part.
    auto sumsOf = [&](const QStringList& fields, int scope) {
        std::vector<int> sums;
        for (const layout::Column& c : part.visible) {
            if (!fields.contains(c.def->field, Qt::CaseInsensitive)) {
                sums.push_back(-1);
                continue;
            }
            part.summaries.push_back({SummaryKind::Sum, c.value, scope, true});
            sums.push_back(int(part.summaries.size()) - 1);
        }
        return sums;
    };

    // Every group is added before any of its bands compiles, since summary() looks up a named
    // group among part.groups.
    for (std::size_t g = 0; g < def.groups.size(); ++g) {
        const GroupDef& gd = def.groups[g];
        const QString where = prefix + QStringLiteral("groups[%1]").arg(g);
        layout::Group group;
        group.def = &gd;
        group.key = fieldFormula(gd.field, where + QStringLiteral(".field"));
        part.groups.push_back(std::move(group));
    }
    for (std::size_t g = 0; g < def.groups.size(); ++g) {
        const GroupDef& gd = def.groups[g];
        const QString where = prefix + QStringLiteral("groups[%1]").arg(g);
        layout::Group& group = part.groups[g];
        group.header = compileBand(gd.header, where + QStringLiteral(".header"), &part, site(HeaderSite, int(g)));
        group.footer = compileBand(gd.footer, where + QStringLiteral(".footer"), &part, site(FooterSite, int(g)));
        group.continued = compileText(gd.continued, where + QStringLiteral(".continued"), &part, site(HeaderSite, int(g)));
        // A group's sums line sums over the group's own scope, g + 1.
        group.sums = sumsOf(gd.sums, int(g) + 1);
    }
    for (std::size_t i = 0; i < def.sort.size(); ++i)
        part.sort.emplace_back(fieldFormula(def.sort[i].field, prefix + QStringLiteral("sort[%1]").arg(i)), def.sort[i].descending);
    if (def.detailWhen)
        part.detailWhen = compileFormula(*def.detailWhen, prefix + QStringLiteral("detail.when"), &part, site(DetailSite));
    for (std::size_t i = 0; i < def.highlights.size(); ++i) {
        const report::Highlight& h = def.highlights[i];
        part.highlights.push_back({compileFormula(*h.when, prefix + QStringLiteral("detail.highlight[%1].when").arg(i), &part, site(DetailSite)),
                                   h.font, h.background});
    }
    part.heading = compileBand(def.heading, prefix + QStringLiteral("heading"), &part, site(PageSite));
    part.opening = compileBand(def.opening, prefix + QStringLiteral("opening"), &part, site(PageSite));
    part.totals = sumsOf(def.totals, 0);
    // The carried columns sum as a running sum over the whole part, the total carried from page to
    // page; `carry` holds their summary indices, -1 for the others.
    if (def.carryForward) {
        part.carry.clear();
        for (const layout::Column& c : part.visible) {
            if (!def.carryForward->columns.contains(c.def->field, Qt::CaseInsensitive)) {
                part.carry.push_back(-1);
                continue;
            }
            part.summaries.push_back({SummaryKind::RunningSum, c.value, 0, true, true});
            part.carry.push_back(int(part.summaries.size()) - 1);
        }
        part.carryBottom = compileText(def.carryForward->bottom, prefix + QStringLiteral("carryForward.bottom"), &part, site(PageSite));
        part.carryTop = compileText(def.carryForward->top, prefix + QStringLiteral("carryForward.top"), &part, site(PageSite));
    }
    // The part's end reads summaries of the whole part, so these texts compile at PartEndSite.
    part.totalLabel = compileText(def.totalLabel, prefix + QStringLiteral("totalLabel"), &part, site(PartEndSite));
    part.countLine = compileText(def.countLine, prefix + QStringLiteral("countLine"), &part, site(PartEndSite));
    part.noData = compileText(def.noData, prefix + QStringLiteral("noData"), &part, site(PartEndSite));
    part.summary = compileBand(def.summary, prefix + QStringLiteral("summary"), &part, site(PartEndSite));
    if (def.crosstab)
        compileCrosstab(part);

    // Plain cells only: the detail lines may be made ready ahead on other threads.
    part.preparable = !part.detailWhen && part.highlights.empty() && !def.detailFont.size && !def.detailFont.bold
        && !def.detailFont.italic;
    for (const layout::Column& c : part.visible)
        part.preparable = part.preparable && c.source >= 0 && c.def->fit != Fit::Wrap;
    part.showHeadings = !part.visible.empty();
    // The rows are read and held before drawing when a summary needs the prepass, when the part
    // sorts, or when it sorts by its groups.
    part.materialize = part.needsPrepass || !part.sort.empty() || (def.sortByGroups && !part.groups.empty());
}

// Row and column keys read the row alone; the column title reads only the column key; the value's
// summaries go to the table's own list. Format conditions and the month range compile without a
// part, so they read only formulas and parameters.
void Layout::compileCrosstab(layout::Part& part)
{
    const CrosstabDef& d = *part.def->crosstab;
    auto table = std::make_unique<layout::Crosstab>();
    table->def = &d;
    auto keyOf = [&](const QString& field, const QString& where) {
        FormulaNode node;
        node.kind = FormulaNode::Kind::Field;
        node.name = field;
        node.position = 1;
        return compileFormula(node, where, &part, site(RowSite));
    };
    table->rowKey = keyOf(d.rowField, QStringLiteral("crosstab.rows.field"));
    table->columnKey = keyOf(d.columnField, QStringLiteral("crosstab.columns.field"));
    table->rowTitle = compileText(d.rowTitle, QStringLiteral("crosstab.rows.title"), &part, site(PageSite));
    table->rowLabel = compileText(d.rowLabel, QStringLiteral("crosstab.rows.label"), &part, site(RowSite));
    table->columnTitle = compileText(d.columnTitle, QStringLiteral("crosstab.columns.title"), &part, site(CrossKeySite));
    table->totalTitle = compileText(d.totalTitle, QStringLiteral("crosstab.total"), &part, site(PageSite));
    PartBinder binder(*this, &part, site(CrossValueSite), QStringLiteral("crosstab.value"), &table->summaries);
    try {
        table->value = {compile(*d.value, binder), QStringLiteral("crosstab.value")};
    } catch (const FormulaError& e) {
        formulaFailure(QStringLiteral("crosstab.value"), e.position(), e.message());
    }
    for (std::size_t i = 0; i < d.formats.size(); ++i)
        table->formatWhen.push_back(compileFormula(*d.formats[i].when, QStringLiteral("crosstab.formats[%1].when").arg(i), nullptr, site(BodySite)));
    if (d.monthsFrom) {
        table->monthsFrom = compileFormula(*d.monthsFrom, QStringLiteral("crosstab.columns.months.from"), nullptr, site(BodySite));
        table->monthsTo = compileFormula(*d.monthsTo, QStringLiteral("crosstab.columns.months.to"), nullptr, site(BodySite));
    }
    part.crosstab = std::move(table);
}

// Every part is made, and each part that reads data takes the next stream in order, before any
// part compiles, so a part's columns are known when its formulas bind. Too few streams raise a
// data-source error.
Layout::Layout(const Definition& definition, const ReportValues& values, std::vector<std::unique_ptr<RowStream>> streams,
               PageCount pageCount)
    : m_def(definition), m_values(values), m_pageCountMode(pageCount)
{
    // Page size and margin come first: compilePart and compileBand place columns and cells from
    // them.
    m_page = pageSizeInPoints(m_def);
    m_margin = m_def.marginMm * kPointsPerMm;
    m_context = std::make_unique<LayoutContext>(*this);
    m_pageContext = std::make_unique<LayoutContext>(*this);
    std::size_t stream = 0;
    for (const report::Part& def : m_def.parts) {
        auto part = std::make_unique<layout::Part>();
        part->def = &def;
        if (def.readsData()) {
            if (stream >= streams.size())
                throw reportError(kErrDataSource, QStringLiteral("O relatório não recebeu os dados de todas as suas partes."));
            part->stream = std::move(streams[stream++]);
            part->columns = part->stream->columns();
        }
        m_parts.push_back(std::move(part));
    }
    for (auto& part : m_parts)
        compilePart(*part);
    m_title = compileText(m_def.title, QStringLiteral("title"), nullptr, site(BodySite));
    m_windowTitle = compileText(m_def.windowTitle, QStringLiteral("windowTitle"), nullptr, site(BodySite));
    layout::Part* main = nullptr;
    // The last part marked main is the one the header and page footer read; with none they compile
    // without a part.
    for (auto& part : m_parts) {
        if (part->def->main)
            main = part.get();
    }
    m_main = main;
    m_header = compileBand(m_def.header, QStringLiteral("header"), main, site(PageSite));
    m_body = compileBand(m_def.body, QStringLiteral("body"), nullptr, site(BodySite));
    m_pageFooter = compileBand(m_def.pageFooter, QStringLiteral("pageFooter"), main, site(PageSite));
    // A PDF is written from its first page: when a text needs Qt's PDF engine, or the
    // pages are counted ahead, the report prints twice, so every part keeps its rows.
    if (m_pageCountMode == PageCount::Measured) {
        // Measured overrides compilePart's choice: every part that reads data holds its rows, so
        // the second pass reads them again.
        for (auto& part : m_parts)
            part->materialize = part->def->readsData();
    }
}

Layout::~Layout() = default;

QString Layout::windowTitle() const
{
    return fill(m_windowTitle);
}

QString Layout::title() const
{
    return fill(m_title);
}

bool layout::Text::usesPageCount() const
{
    for (const Piece& p : pieces) {
        if (p.special == Special::Pages)
            return true;
    }
    return false;
}

// Fixed means the text is the same on every page and row: no special piece, and every formula a
// constant; literal pieces count as fixed.
bool layout::Text::isFixed() const
{
    return std::all_of(pieces.begin(), pieces.end(), [](const Piece& p) {
        return p.special == Special::None && (!p.formula || p.formula->expr.isConstant());
    });
}

QSizeF pageSizeInPoints(const Definition& definition)
{
    // QPageSize gives the page upright in points; landscape swaps width and height.
    const QSizeF size = QPageSize(definition.pageSize).size(QPageSize::Point);
    return definition.landscape ? size.transposed() : size;
}

} // namespace report
