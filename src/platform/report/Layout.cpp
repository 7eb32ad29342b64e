/*
 * Lays out a report's pages on a Canvas, from its parts, groups, detail rows, summaries and page
 * bands. render runs run once per pass: a first pass over a MeasuringCanvas only to count pages
 * when a page-count field needs the total beforehand, then the real pass. run opens the first
 * page, draws the body band and calls runPart for each part; runPart walks the rows, opening and
 * closing groups as their keys change, feeding the summary accumulators and drawing detail lines.
 * Every drawing step asks ensureSpace for its height first, which may call finishPage and newPage.
 * The page header and footer evaluate their formulas in a separate page context, switched in
 * through m_override.
 */
#include "platform/report/Layout.h"

#include "platform/report/Errors.h"
#include "platform/report/LayoutContext.h"
#include "platform/report/PreparedRows.h"

#include <QPageSize>
#include <algorithm>

namespace report {

namespace {

constexpr double kPadding = 2; // between a cell's text and its column's edges
// Each group level moves its header right by this many points: level 2 starts at kPadding + 16.
constexpr double kGroupIndent = 8;
// Fixed font of the report title: 13 points, bold, not italic.
const FontSpec kTitleFont{13, true, false};

// The bands and their defaults: font size (0: the detail lines' size), bold, leading.
enum Style { HeaderStyle, BodyStyle, GroupHeaderStyle, GroupFooterStyle, PartStyle, PageFooterStyle };

// Per band style: the font size (0 meaning the detail lines' size), whether it is bold, and the
// leading, the line height as a multiple of the font size.
struct StyleDefaults {
    double size;
    bool bold;
    double leading;
};

// Styles with no case of their own, PartStyle among them, take the default: detail size, not bold,
// leading 1.5.
StyleDefaults defaultsOf(int style)
{
    switch (style) {
    case HeaderStyle: return {9, false, 1.3};
    case BodyStyle: return {10, false, 1.45};
    case GroupHeaderStyle: return {0, true, 1.8};
    case GroupFooterStyle: return {0, false, 1.5};
    case PageFooterStyle: return {7, false, 1.3};
    default: return {0, false, 1.5};
    }
}

// Each part of the choice that is set replaces the base font's. For example, base {10, false,
// false} with only bold set gives {10, true, false}.
FontSpec over(FontSpec font, const FontChoice& choice)
{
    if (choice.size)
        font.size = *choice.size;
    if (choice.bold)
        font.bold = *choice.bold;
    if (choice.italic)
        font.italic = *choice.italic;
    return font;
}

// The format a column's sum is written in: money columns as money, counts grouped.
Format sumFormat(const layout::Column& column, const Value& sum)
{
    // Parsed once, on the first call, and shared by every later call; the dereference takes the
    // parse of these names to succeed.
    static const Format money = *Format::parse(QStringLiteral("money"));
    static const Format number = *Format::parse(QStringLiteral("number"));
    const Format& f = column.def->format;
    // An automatic format chooses by the sum itself: a sum with a fractional part, or taken from
    // fractional columns, is written as money, any other with the grouped number format.
    if (f.isAutomatic())
        return sum.fractional ? money : number;
    // A column shown as "integer" still has its total written with the grouped number format.
    if (f.spec().compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0)
        return number;
    return f;
}

} // namespace

// With no valid row (before the first or past the last) the column reads as a null Value;
// otherwise the held cell becomes a Value by the type the row's block gives its column.
Value LayoutContext::column(int index, dbengine::ColumnType) const
{
    if (!m_row.valid())
        return {};
    return Value::fromCell(m_row.block->raw(m_row.row, index), m_row.block->columns()[std::size_t(index)].type);
}

Value LayoutContext::field(int index) const
{
    // Each field is computed at most once while its cache holds: state 2 returns the cached value,
    // and state 1 stands while evaluateIn runs the field's formula.
    const auto i = std::size_t(index);
    if (m_state[i] == 2)
        return m_cache[i];
    m_state[i] = 1;
    m_cache[i] = m_layout.evaluateIn(m_part->fields[i], *this);
    m_state[i] = 2;
    return m_cache[i];
}

Value Layout::evaluate(const layout::Formula& formula) const
{
    // m_override, when set (as while the page header and footer draw), takes the place of the row
    // context.
    return evaluateIn(formula, m_override ? *m_override : *m_context);
}

Value Layout::evaluateIn(const layout::Formula& formula, const EvalContext& context) const
{
    // A constant formula is answered without evaluation, so it can raise no error.
    if (formula.expr.isConstant())
        return formula.expr.constant;
    try {
        return report::evaluate(formula.expr, context);
    } catch (const FormulaRangeError& e) {
        throw reportError(kErrValueRange, QStringLiteral("Erro na fórmula de %1, posição %2: %3").arg(formula.where).arg(e.position()).arg(e.message()));
    } catch (const FormulaError& e) {
        throw reportError(kErrFormula, QStringLiteral("Erro na fórmula de %1, posição %2: %3").arg(formula.where).arg(e.position()).arg(e.message()));
    }
}

bool Layout::holds(const std::optional<layout::Formula>& condition) const
{
    // A line or row with no condition is always shown.
    if (!condition)
        return true;
    const Value v = evaluate(*condition);
    try {
        // truthOf can refuse a value it cannot take as true or false; that error is reported with
        // the condition's place, like a failure in the formula itself.
        return truthOf(v, condition->expr.position);
    } catch (const FormulaError& e) {
        throw reportError(kErrFormula, QStringLiteral("Erro na fórmula de %1, posição %2: %3").arg(condition->where).arg(e.position()).arg(e.message()));
    }
}

void Layout::add(Accumulator& accumulator, const layout::Summary& summary) const
{
    try {
        // The held-number path is tried first; when it declines, the argument is evaluated as a
        // formula and added as a Value.
        if (!addHeldNumber(accumulator, summary.argument.expr))
            accumulator.add(evaluate(summary.argument), summary.argument.expr.position);
    } catch (const FormulaRangeError& e) {
        throw reportError(kErrValueRange, QStringLiteral("Erro no resumo de %1, posição %2: %3").arg(summary.argument.where).arg(e.position()).arg(e.message()));
    } catch (const FormulaError& e) {
        throw reportError(kErrFormula, QStringLiteral("Erro no resumo de %1, posição %2: %3").arg(summary.argument.where).arg(e.position()).arg(e.message()));
    }
}

bool Layout::addHeldNumber(Accumulator& accumulator, const Expr& argument) const
{
    // The sum of a column of numbers, what a listing totals most: its cells are added as
    // they are held, without a value made of each row's (as LayoutContext::column reads them).
    using Kind = dbengine::RawCell::Kind;
    const RowRef& row = m_context->row();
    // Taken only for a bare column reference summed by an accumulator that adds numbers, on a
    // valid row, with no override context in force: under the page context the formula's row would
    // not be the one read here.
    if (argument.op != Expr::Op::Column || m_override || !accumulator.sumsNumbers() || !row.valid())
        return false;
    const dbengine::RawCell cell = row.block->raw(row.row, argument.index);
    // Cells of any other kind (text, dates, nulls) go back to the general path.
    if (cell.kind != Kind::Real && cell.kind != Kind::Integer)
        return false;
    const dbengine::ColumnType type = row.block->columns()[std::size_t(argument.index)].type;
    Decimal number;
    try {
        // A Decimal that cannot hold the cell's number turns into a FormulaRangeError at the
        // argument's position, which add then reports with kErrValueRange.
        number = cell.kind == Kind::Real ? Decimal::ofDouble(cell.real) : Decimal::fromInteger(cell.integer);
    } catch (const DecimalError& error) {
        throw FormulaRangeError(argument.position, error.message()); // as the formula itself would fail
    }
    // The sum counts as fractional when the cell is real, the column is declared Decimal or
    // Double, or the number itself has a fraction; an integer cell in an integer column with whole
    // value is not. This flag later makes sumFormat choose money over number.
    const bool fractional = cell.kind == Kind::Real || type == dbengine::ColumnType::Decimal || type == dbengine::ColumnType::Double
        || !number.isInteger();
    accumulator.addNumber(number, fractional, argument.position);
    return true;
}

Value Layout::summaryValue(int index, bool live) const
{
    const auto i = std::size_t(index);
    // A live value, a value outside a part, or a summary with no finished values comes from its
    // accumulator as it now stands.
    if (live || !m_part || m_part->finished.size() <= i)
        return m_accumulators[i].result();
    const std::vector<Value>& values = m_part->finished[i];
    // Otherwise the finished values hold one result per instance of the summary's scope, picked by
    // that scope's instance counter: 0 for the report scope, and for a group the number of times
    // openGroup has opened it, less one. A counter outside the values yields a null Value.
    const int instance = m_instance[std::size_t(m_part->summaries[i].scope)];
    return instance >= 0 && std::size_t(instance) < values.size() ? values[std::size_t(instance)] : Value();
}

void Layout::checkCancelled() const
{
    // Thrown from inside the row loop, so a cancelled layout leaves by exception; the prepared-row
    // workers still end through runPart's guard.
    if (m_cancelled)
        throw Cancelled{};
}

QString Layout::fill(const layout::Text& text, qint64 count) const
{
    // Literal pieces are copied as they are; the rest give a Value that the piece's own format
    // writes.
    QString out;
    for (const layout::Text::Piece& p : text.pieces) {
        if (!p.formula && p.special == layout::Text::Special::None) {
            out += p.literal;
            continue;
        }
        Value v;
        switch (p.special) {
        case layout::Text::Special::None: v = evaluate(*p.formula); break;
        case layout::Text::Special::Page: v = Value::of(qlonglong(m_pageNumber)); break;
        case layout::Text::Special::Pages:
            // When the total is filled in after layout, a mark character stands in its place for
            // the canvas to replace.
            if (m_countAfter) {
                out += QChar(kPageCountMark);
                continue;
            }
            v = Value::of(qlonglong(m_pageCount));
            break;
        // A count given by the caller (a group's rows, a part's records) wins; a negative one
        // falls back to the current part's records.
        case layout::Text::Special::Count: v = Value::of(qlonglong(count >= 0 ? count : m_partRecords)); break;
        case layout::Text::Special::Date: v = Value::of(m_values.runAt.toString(QStringLiteral("dd/MM/yyyy"))); break;
        case layout::Text::Special::Time: v = Value::of(m_values.runAt.toString(QStringLiteral("HH:mm"))); break;
        }
        out += p.format.text(v);
    }
    return out;
}

FontSpec Layout::detailFont(const layout::Part& part) const
{
    // The report's font size, plain, with the part's own detail font choices laid over it.
    return over({m_def.fontSize, false, false}, part.def->detailFont);
}

// The detail lines of a long part are made ready ahead on other threads when the canvas
// takes them so and they are plain cells.
bool Layout::prepares(const layout::Part& part, const Canvas& canvas) const
{
    // Crosstab parts, parts that keep no rows in memory, or with no visible columns, are always
    // drawn line by line here.
    return part.materialize && part.preparable && !part.crosstab && !part.visible.empty() && canvas.preparesLines();
}

int Layout::render(Canvas& canvas)
{
    // The total page count is needed ahead only when neither deferred mode nor the canvas fills it
    // in afterwards.
    m_countAfter = m_pageCountMode == PageCount::Deferred || canvas.fillsPageCount();
    try {
        // A measuring pass runs the whole report over a MeasuringCanvas; the page number it ends
        // on becomes the total that Pages fields show in the real pass.
        if (m_usesPageCount && !m_countAfter) {
            MeasuringCanvas measuring;
            run(measuring, true);
            m_pageCount = m_pageNumber;
        }
        run(canvas, false);
    } catch (const DecimalError& e) {
        // A value written out of range (a share as per cent, say), outside any formula.
        throw reportError(kErrValueRange, QStringLiteral("Valor fora do limite dos números do relatório: %1.").arg(e.message()));
    }
    // After the real pass the count is the pages actually drawn, which is what the caller gets.
    m_pageCount = m_pageNumber;
    return m_pageNumber;
}

void Layout::run(Canvas& canvas, bool measuring)
{
    // Every piece of state a pass changes is reset here, so the measuring pass and the real pass
    // start alike.
    m_canvas = &canvas;
    m_measuring = measuring;
    m_pageNumber = 0;
    m_records = 0;
    m_part = nullptr;
    m_phase = Phase::Done;
    m_context->setPart(nullptr);
    // The page's own lines show the main part's row at hand: the first one on the first page.
    m_pageContext->setPart(m_main);
    if (m_main)
        m_pageContext->setRow(firstRow(*m_main));
    m_footerHeight = 0;
    // The footer's height is reserved on every page before any part runs: each footer line at its
    // default 7-point font and 1.3 leading, plus 7 × 1.2 for the gap and rule above them, which
    // finishPage draws at the same offsets.
    for (const layout::LineSpec& line : m_pageFooter.lines)
        m_footerHeight += lineHeight(line, over({7, false, false}, line.def->font), 1.3, QString());
    if (m_footerHeight > 0)
        m_footerHeight += 7 * 1.2;
    newPage();
    band(m_body, BodyStyle);
    // m_records keeps the running total of records over all parts drawn so far.
    for (auto& part : m_parts) {
        runPart(*part);
        m_records += m_partRecords;
    }
    finishPage();
}

void Layout::resetScope(layout::Part& part, int scope)
{
    // Only accumulators whose scope matches are cleared: scope 0 is the report, scope g + 1 the
    // part's group g.
    for (std::size_t s = 0; s < part.summaries.size(); ++s) {
        if (part.summaries[s].scope == scope)
            m_accumulators[s].reset();
    }
}

void Layout::accumulate(layout::Part& part, bool carried)
{
    // Counting pages needs no sum of a sums line: it changes no line's height.
    for (std::size_t s = 0; s < part.summaries.size(); ++s) {
        const layout::Summary& summary = part.summaries[s];
        // Each summary is fed in one of the two calls per row, by whether it is carried; while
        // measuring, summaries shown only on sums lines are skipped.
        if (summary.carried == carried && (!m_measuring || !summary.onSumsLine))
            add(m_accumulators[s], summary);
    }
}

void Layout::runPart(layout::Part& part)
{
    // Accumulators, instance counters and group states belong to one part; they are rebuilt here
    // and the previous part's are lost.
    m_part = &part;
    m_phase = Phase::Heading;
    m_partRecords = 0;
    m_context->setPart(&part);
    m_accumulators.clear();
    for (const layout::Summary& s : part.summaries)
        m_accumulators.emplace_back(s.kind);
    // Index 0 is the report scope, with its single instance 0; each group starts at -1 so its
    // first opening makes it 0.
    m_instance.assign(part.groups.size() + 1, -1);
    m_instance[0] = 0;
    m_groups.assign(part.groups.size(), {});
    // A part that asks for a new page only starts one when the current page already has content,
    // so no empty page is left behind.
    if (part.def->newPage && m_contentOnPage) {
        finishPage();
        newPage();
    }
    band(part.heading, PartStyle);
    // A part that reads no data draws its heading alone.
    if (!part.def->readsData()) {
        m_phase = Phase::Done;
        return;
    }
    load(part);
    if (part.crosstab) {
        runCrosstab(part);
        m_phase = Phase::Done;
        return;
    }
    m_phase = Phase::Rows;
    const FontSpec detailFont = this->detailFont(part);
    // Room for the carried sums line is taken off the bottom of this page; newPage takes it off
    // each later page while the rows run.
    if (part.def->carryForward)
        m_bottom -= detailFont.size * 1.7;
    if (part.showHeadings)
        columnHeadings(part);
    if (!part.opening.lines.empty()) {
        // Its fields are those of the part's first row, as in the page's own lines.
        m_context->setRow(firstRow(part));
        band(part.opening, PartStyle);
    }
    // A part still being read is taken for a long one.
    if (!m_measuring && prepares(part, *m_canvas) && (part.order.size() >= 1000 || !part.order.complete()))
        m_prepared = std::make_unique<PreparedRows>(*m_canvas, part.order, part.visible, detailFont);
    // The workers that prepare lines for the canvas end before anything leaves this part,
    // a failure included: the canvas may not outlive it.
    struct EndPrepared {
        // Holds a reference to the member, so leaving runPart by return or by exception resets
        // m_prepared itself.
        std::unique_ptr<PreparedRows>& prepared;
        ~EndPrepared() { prepared.reset(); }
    } endPrepared{m_prepared};

    const std::size_t groups = part.groups.size();
    std::vector<Value> previous;
    std::size_t position = 0;
    RowRef row;
    while (nextRow(part, position, row)) {
        // Checked once every 256 rows, to keep the check off most rows.
        if (position % 256 == 0)
            checkCancelled();
        m_context->setRow(row);
        // Only the main part's rows move the row that page headers and footers read.
        if (&part == m_main)
            m_pageContext->setRow(row);
        std::vector<Value> keys = groupKeys(part);
        std::size_t level = 0;
        // position is 1 on the first row, which opens every group with nothing to compare. On
        // later rows level is the first group whose key changed, or the count of groups when none
        // did. With groups (A, X) then (A, Y), level is 1: group 1 closes, then opens again with
        // Y.
        if (position > 1) {
            level = groups;
            for (std::size_t g = 0; g < groups; ++g) {
                if (compareForOrder(previous[g], keys[g]) != 0) {
                    level = g;
                    break;
                }
            }
            // Groups close from the innermost outwards, so inner footers come before outer ones.
            for (std::size_t g = groups; g > level; --g)
                closeGroup(part, g - 1);
            // closeGroup leaves the context on the closed group's first row; the current row is
            // set back before groups open and the row is drawn.
            m_context->setRow(row);
        }
        for (std::size_t g = level; g < groups; ++g)
            openGroup(part, g, row, keys[g]);
        accumulate(part, false);
        for (GroupState& g : m_groups)
            ++g.count;
        ++m_partRecords;
        // Rows are numbered from 0 for the detail line and the prepared rows.
        detail(part, position - 1);
        // The carried sums take the row once it stands on its page: a page that ends
        // before it carries the rows it printed, and the next one brings them.
        accumulate(part, true);
        previous = std::move(keys);
    }
    // With no rows no group was ever opened, so none is closed.
    if (position > 0) {
        for (std::size_t g = groups; g > 0; --g)
            closeGroup(part, g - 1);
    }
    // Prepared lines serve only the detail rows; the footer below draws line by line.
    m_prepared.reset();
    m_phase = Phase::Footer;
    // The room taken for the carried sums line is given back before the part's footer.
    if (part.def->carryForward)
        m_bottom += detailFont.size * 1.7;
    partFooter(part);
    m_phase = Phase::Done;
}

void Layout::openGroup(layout::Part& part, std::size_t level, const RowRef& row, const Value& key)
{
    const layout::Group& group = part.groups[level];
    // Like a part, a group starts a new page only when the current page has content.
    if (group.def->newPage && m_contentOnPage) {
        finishPage();
        newPage();
    }
    ++m_instance[level + 1];
    resetScope(part, int(level) + 1);
    GroupState& state = m_groups[level];
    state.first = row;
    // The header is marked as not yet done, so a page break taken while making room for it does
    // not repeat its continued heading on the new page.
    state.count = 0;
    state.key = key;
    state.headerDone = false;
    // The header stays with the group's first line.
    double height = m_def.fontSize * 1.35;
    for (const layout::LineSpec& line : group.header.lines)
        height += over({m_def.fontSize, true, false}, line.def->font).size * 1.8;
    ensureSpace(height);
    band(group.header, GroupHeaderStyle, kPadding + double(level) * kGroupIndent, 0);
    state.headerDone = true;
}

void Layout::closeGroup(layout::Part& part, std::size_t level)
{
    GroupState& state = m_groups[level];
    // The footer's fields read the group's first row, and its sums lines use the group's sums, put
    // in m_bandSums for the band's duration and swapped back afterwards.
    m_context->setRow(state.first);
    const std::vector<int>* sums = &part.groups[level].sums;
    std::swap(sums, m_bandSums);
    band(part.groups[level].footer, GroupFooterStyle, 0, state.count);
    std::swap(sums, m_bandSums);
    // Cleared only after the footer is drawn, so a page break inside the footer still repeats the
    // group's heading.
    state.headerDone = false;
}

void Layout::detail(layout::Part& part, std::size_t position)
{
    // A row filtered out by detailWhen is still counted and summed; it only draws nothing.
    if (!holds(part.detailWhen))
        return;
    FontSpec font = over({m_def.fontSize, false, false}, part.def->detailFont);
    const layout::Highlight* highlight = nullptr;
    // The first highlight whose condition holds wins, and its font choices go over the detail
    // font.
    for (const layout::Highlight& h : part.highlights) {
        if (holds(h.when)) {
            highlight = &h;
            font = over(font, h.font);
            break;
        }
    }
    // A detail line is 1.35 times the font size; the baseline sits 0.3 of the font size above the
    // line's bottom.
    const double line = font.size * 1.35;
    if (m_prepared) {
        ensureSpace(line);
        // A prepared line always takes exactly one line of height, laid out by the workers.
        m_y += line;
        // The rows of this block of lines and of the next are read, for the workers to
        // make them ready ahead; the first lines wait for their own block's rows alone.
        const std::size_t block = position / PreparedRows::kBlockRows;
        // For block 0 the rows up to kBlockRows are held; for block 3, up to 5 × kBlockRows.
        holdRows(part, (block + (block == 0 ? 1 : 2)) * PreparedRows::kBlockRows);
        double x = 0;
        const std::string_view prepared = m_prepared->line(position, x);
        const TextRoleScope role(*m_canvas, Canvas::TextRole::Cell);
        m_canvas->drawPreparedLine(x, m_y - font.size * 0.3, prepared, font);
        m_contentOnPage = true;
        return;
    }
    bool wraps = false;
    for (const layout::Column& c : part.visible)
        wraps = wraps || c.def->fit == Fit::Wrap;
    // While measuring, a row with no wrapping column is always one line high, so its cells need
    // not be written.
    if (m_measuring && !wraps) {
        ensureSpace(line);
        m_y += line;
        m_contentOnPage = true;
        return;
    }
    // Each cell's text fitted to its column: a smaller font, more lines, or cut and marked.
    std::vector<std::vector<FittedText>> cells;
    cells.reserve(part.visible.size());
    std::size_t lines = 1;
    for (const layout::Column& c : part.visible) {
        try {
            // A column read straight from the data writes the held cell into the reused buffer
            // m_cell; a computed column evaluates its formula and writes that.
            if (c.source >= 0)
                c.def->format.writeCell(m_context->row().block->raw(m_context->row().row, c.source),
                                        m_context->row().block->columns()[std::size_t(c.source)].type, m_cell);
            else
                m_cell = c.def->format.text(evaluate(c.value));
        } catch (const DecimalError& e) {
            throw reportError(kErrValueRange, QStringLiteral("Coluna %1 do relatório: %2.").arg(c.def->field, e.message()));
        }
        const double room = c.width - 2 * kPadding;
        std::vector<FittedText> fitted;
        if (c.def->fit == Fit::Wrap) {
            for (const QString& piece : wrapText(m_cell, font, room))
                fitted.push_back({piece, font, true});
        } else {
            fitted.push_back(fitText(m_cell, font, room, c.def->fit));
        }
        // The row's height is that of its tallest cell: a wrapped cell of three pieces makes the
        // row three lines high.
        lines = std::max(lines, fitted.size());
        cells.push_back(std::move(fitted));
    }
    const double height = line * double(lines);
    ensureSpace(height);
    if (highlight && highlight->background)
        m_canvas->drawRect(m_margin, m_y, m_page.width() - 2 * m_margin, height, 0, *highlight->background);
    const TextRoleScope role(*m_canvas, Canvas::TextRole::Cell);
    for (std::size_t i = 0; i < part.visible.size(); ++i) {
        const layout::Column& c = part.visible[i];
        for (std::size_t l = 0; l < cells[i].size(); ++l) {
            const FittedText& t = cells[i][l];
            m_canvas->drawText(c.x + kPadding, m_y + line * double(l + 1) - font.size * 0.3, c.width - 2 * kPadding,
                               c.def->align, t.text, t.font);
        }
    }
    m_y += height;
    m_contentOnPage = true;
}

void Layout::partFooter(layout::Part& part)
{
    const FontSpec bold{m_def.fontSize, true, false};
    // A part with no records shows its noData text, centred, in place of any totals.
    if (m_partRecords == 0) {
        const FontSpec font{10, false, false};
        ensureSpace(font.size * 2);
        m_y += font.size;
        m_canvas->drawText(m_margin, m_y, m_page.width() - 2 * m_margin, Align::Center, fill(part.noData), font);
        m_y += font.size;
        m_contentOnPage = true;
    }
    // The totals line appears only when some column has a total (an index of 0 or more), with the
    // part's record count for its label.
    if (m_partRecords > 0 && std::any_of(part.totals.begin(), part.totals.end(), [](int s) { return s >= 0; }))
        sumsLine(fill(part.totalLabel, m_partRecords), part.totals, bold, false);
    if (!part.countLine.isEmpty()) {
        ensureSpace(bold.size * 2);
        m_y += bold.size * 2;
        m_canvas->drawText(m_margin + kPadding, m_y - bold.size * 0.3, m_page.width() - 2 * m_margin, Align::Left,
                           fill(part.countLine, m_partRecords), bold);
        m_contentOnPage = true;
    }
    const std::vector<int>* sums = &part.totals;
    std::swap(sums, m_bandSums);
    // The part's summary band draws its sums lines from the part's totals and counts the part's
    // records.
    band(part.summary, PartStyle, 0, m_partRecords);
    std::swap(sums, m_bandSums);
}

void Layout::newPage()
{
    ++m_pageNumber;
    m_canvas->beginPage();
    m_pageOpen = true;
    m_contentOnPage = false;
    m_y = m_margin;
    // The bottom keeps the footer's room; during a carry-forward part's rows it also keeps one
    // carried sums line of room.
    m_bottom = m_page.height() - m_margin - m_footerHeight;
    if (m_part && m_phase == Phase::Rows && m_part->def->carryForward)
        m_bottom -= over({m_def.fontSize, false, false}, m_part->def->detailFont).size * 1.7;
    pageHeader();
}

void Layout::finishPage()
{
    // Calling it twice does nothing the second time, so callers need not know whether a page is
    // open.
    if (!m_pageOpen)
        return;
    // m_inFooter stops ensureSpace from breaking the page while the closing carry line and footer
    // are drawn in the room kept for them.
    m_inFooter = true;
    // The carried sums are written at the foot of a page only once the part has printed rows.
    if (m_part && m_phase == Phase::Rows && m_part->def->carryForward && m_partRecords > 0)
        carryLine(*m_part, m_part->carryBottom);
    if (!m_pageFooter.lines.empty()) {
        const double top = m_page.height() - m_margin - m_footerHeight;
        m_canvas->drawLine(m_margin, top + 7 * 0.6, m_page.width() - m_margin, top + 7 * 0.6, 0.5);
        m_y = top + 7 * 1.2;
        // The footer's formulas read the page context, and m_override is put back as it was
        // afterwards.
        const EvalContext* previous = std::exchange(m_override, m_pageContext.get());
        band(m_pageFooter, PageFooterStyle);
        m_override = previous;
    }
    m_inFooter = false;
    m_canvas->endPage();
    m_pageOpen = false;
}

void Layout::ensureSpace(double height)
{
    // No break is taken inside a footer, when the height fits (within 0.01 point of rounding), or
    // on a page with no content yet, where anything, even taller than the page, is drawn as it is
    // rather than starting page after page.
    if (m_inFooter || m_y + height <= m_bottom + 0.01 || !m_contentOnPage)
        return;
    finishPage();
    newPage();
}

void Layout::pageHeader()
{
    const double width = m_page.width() - 2 * m_margin;
    const QString title = fill(m_title);
    // An empty title takes no room; a long one shrinks to fit the width.
    if (!title.isEmpty()) {
        m_y += kTitleFont.size * 1.1;
        const FittedText t = fitText(title, kTitleFont, width, Fit::Shrink);
        m_canvas->drawText(m_margin, m_y, width, Align::Center, t.text, t.font);
        m_y += kTitleFont.size * 0.6;
    }
    {
        const EvalContext* previous = std::exchange(m_override, m_pageContext.get());
        band(m_header, HeaderStyle);
        m_override = previous;
    }
    // A fixed gap below the header band, 9 × 0.6 points.
    m_y += 9 * 0.6;
    // Column headings, the carry line and group headings repeat only while a part's rows are
    // running.
    if (!m_part || m_phase != Phase::Rows)
        return;
    // A table heading callback, when set, replaces all of the repeated headings below.
    if (m_tableHeading) {
        m_tableHeading();
        return;
    }
    if (m_part->showHeadings)
        columnHeadings(*m_part);
    if (m_part->def->carryForward && m_partRecords > 0)
        carryLine(*m_part, m_part->carryTop);
    // The groups that go on from the page before show their heading again.
    const RowRef current = m_context->row();
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const GroupState& state = m_groups[g];
        const layout::Group& group = m_part->groups[g];
        // Repeated only for groups whose header has been drawn and not yet closed, and whose
        // definition asks for it.
        if (!state.headerDone || !group.def->repeatHeader)
            continue;
        // The continued heading's fields read the group's first row; the current row is restored
        // after the loop.
        m_context->setRow(state.first);
        const FontSpec font{m_def.fontSize, true, false};
        m_y += font.size * 1.8;
        const TextRoleScope role(*m_canvas, Canvas::TextRole::Label);
        m_canvas->drawText(m_margin + kPadding + double(g) * kGroupIndent, m_y - font.size * 0.3, width, Align::Left,
                           fitText(fill(group.continued, state.count), font, width, Fit::Mark).text, font);
    }
    m_context->setRow(current);
}

void Layout::columnHeadings(layout::Part& part)
{
    const FontSpec font{m_def.fontSize, true, false};
    std::vector<std::vector<FittedText>> fitted;
    // Headings whose titles are all fixed are fitted once and kept on the part; any title with
    // fields is fitted again each time.
    if (!part.headings) {
        bool fixed = true;
        for (const layout::Column& c : part.visible) {
            fixed = fixed && c.title.isFixed();
            std::vector<FittedText>& lines = fitted.emplace_back();
            for (const QString& line : fill(c.title).split(u'\n'))
                lines.push_back(fitText(line, font, c.width - 2 * kPadding, Fit::Shrink));
        }
        if (fixed)
            part.headings = std::move(fitted);
    }
    const std::vector<std::vector<FittedText>>& titles = part.headings ? *part.headings : fitted;
    std::size_t lines = 1;
    for (const std::vector<FittedText>& title : titles)
        lines = std::max(lines, title.size());
    const double height = font.size * (1.4 + 1.2 * double(lines - 1)) + font.size * 0.8;
    const int page = m_pageNumber;
    ensureSpace(height + font.size * 1.35);
    // A page break here means the new page's header has already drawn the headings, as the rows
    // phase is running.
    if (page != m_pageNumber)
        return; // the new page's header drew them
    m_y += font.size * 1.4;
    const TextRoleScope role(*m_canvas, Canvas::TextRole::Heading);
    for (std::size_t i = 0; i < part.visible.size(); ++i) {
        const layout::Column& c = part.visible[i];
        for (std::size_t l = 0; l < titles[i].size(); ++l) {
            const FittedText& t = titles[i][l];
            m_canvas->drawText(c.x + kPadding, m_y + font.size * 1.2 * double(l), c.width - 2 * kPadding, c.def->align, t.text, t.font);
        }
    }
    m_y += font.size * 1.2 * double(lines - 1) + font.size * 0.5;
    m_canvas->drawLine(m_margin, m_y, m_page.width() - m_margin, m_y, 0.7);
    m_y += font.size * 0.3;
}

void Layout::carryLine(const layout::Part& part, const layout::Text& label)
{
    // Marked as in the footer so that the carry line, drawn into its kept room, neither breaks the
    // page nor counts as content; the earlier flag is put back afterwards.
    const bool footer = m_inFooter;
    m_inFooter = true;
    // Written in the detail font's size, bold and italic.
    sumsLine(fill(label), part.carry, {over({m_def.fontSize, false, false}, part.def->detailFont).size, true, true}, true);
    m_inFooter = footer;
}

void Layout::sumsLine(const QString& label, const std::vector<int>& sums, const FontSpec& font, bool carried)
{
    const double height = font.size * 1.7;
    // The label's room runs from the left margin up to the first column that has a sum.
    double labelWidth = m_page.width() - 2 * m_margin;
    bool anySum = false;
    for (std::size_t i = 0; i < sums.size() && i < m_part->visible.size(); ++i) {
        if (sums[i] >= 0) {
            labelWidth = std::min(labelWidth, m_part->visible[i].x - m_margin);
            anySum = true;
        }
    }
    // When a label is wider than its room it takes a line of its own above the sums; carried lines
    // never do, as only one line of room is kept for them. With the first sum at 120 points from
    // the margin, a label 130 points wide moves up.
    const bool ownLine = !carried && anySum && !label.isEmpty() && labelWidth < textWidth(label, font) + 2 * kPadding;
    ensureSpace(height * (ownLine ? 2 : 1));
    // Inside a footer the line is not page content, so it cannot stop a page break.
    if (!m_inFooter)
        m_contentOnPage = true;
    if (ownLine) {
        const TextRoleScope role(*m_canvas, Canvas::TextRole::Label);
        m_y += height;
        m_canvas->drawText(m_margin + kPadding, m_y - font.size * 0.3, m_page.width() - 2 * m_margin, Align::Left,
                           fitText(label, font, m_page.width() - 2 * m_margin, Fit::Mark).text, font);
    }
    m_y += height;
    const double baseline = m_y - font.size * 0.3;
    if (!ownLine) {
        const TextRoleScope role(*m_canvas, Canvas::TextRole::Label);
        const FittedText t = fitText(label, font, labelWidth - 2 * kPadding, Fit::Mark);
        m_canvas->drawText(m_margin + kPadding, baseline, labelWidth - 2 * kPadding, Align::Left, t.text, t.font);
    }
    const TextRoleScope role(*m_canvas, Canvas::TextRole::Total);
    for (std::size_t i = 0; i < sums.size() && i < m_part->visible.size(); ++i) {
        if (sums[i] < 0)
            continue;
        const layout::Column& c = m_part->visible[i];
        if (!carried)
            m_canvas->drawLine(c.x + kPadding, m_y - height + 1, c.x + c.width - kPadding, m_y - height + 1, 0.4);
        // Always the live accumulator value: the sums as they stand at this row.
        const Value sum = summaryValue(sums[i], true);
        const FittedText t = fitText(sumFormat(c, sum).text(sum), font, c.width - 2 * kPadding, Fit::Shrink);
        m_canvas->drawText(c.x + kPadding, baseline, c.width - 2 * kPadding, c.def->align, t.text, t.font);
    }
}

void Layout::band(const layout::Band& band, int style, double indent, qint64 count)
{
    for (const layout::LineSpec& line : band.lines)
        drawLine(line, style, indent, count);
}

double Layout::lineHeight(const layout::LineSpec& line, const FontSpec& font, double leading, const QString& text) const
{
    const Line& def = *line.def;
    switch (def.kind) {
    // Heights of images and spaces are given in millimetres and become points (72 per 25.4 mm); an
    // image gets 2 points more, a rule a fixed 4.
    case Line::Kind::Image: return def.imageHeight * 72.0 / 25.4 + 2;
    case Line::Kind::Rule: return 4;
    case Line::Kind::Space: return def.space * 72.0 / 25.4;
    default: break;
    }
    // A text's lines are counted by its line breaks, at least one.
    const qsizetype lines = std::max<qsizetype>(1, text.isEmpty() ? 1 : text.count(u'\n') + 1);
    return font.size * leading * double(lines);
}

void Layout::drawLine(const layout::LineSpec& line, int style, double indent, qint64 count)
{
    // A line whose condition fails takes no room at all.
    if (!holds(line.when))
        return;
    const Line& def = *line.def;
    const StyleDefaults d = defaultsOf(style);
    const FontSpec font = over({d.size > 0 ? d.size : m_def.fontSize, d.bold, false}, def.font);
    const double x = m_margin + indent;
    const double width = m_page.width() - 2 * m_margin - indent;
    if (def.sums) {
        // A sums line uses the sums of the band being drawn; outside a group footer or summary
        // band that is an empty list, and the line shows its label alone.
        sumsLine(fill(line.text, count), m_bandSums ? *m_bandSums : std::vector<int>(), font, false);
        return;
    }
    // What the line shows, fitted, and the room it takes.
    QStringList texts;
    std::vector<std::vector<FittedText>> cells;
    double height = 0;
    switch (def.kind) {
    case Line::Kind::Text:
        texts = wrapText(fill(line.text, count), font, width - 2 * kPadding);
        height = font.size * d.leading * double(texts.size());
        break;
    case Line::Kind::Parts:
        // The three texts share one line: left, centre and right.
        texts = {fill(line.left, count), fill(line.center, count), fill(line.right, count)};
        height = font.size * d.leading;
        break;
    case Line::Kind::Cells: {
        std::size_t lines = 1;
        for (const layout::CellSpec& cell : line.cells) {
            std::vector<FittedText> fitted;
            if (!cell.hidden) {
                // A cell with a value formula writes it in the cell's format; otherwise its text
                // is filled.
                const QString text = cell.value ? cell.format.text(evaluate(*cell.value)) : fill(cell.text, count);
                if (cell.fit == Fit::Wrap) {
                    for (const QString& piece : wrapText(text, font, cell.width - 2 * kPadding))
                        fitted.push_back({piece, font, true});
                } else {
                    fitted.push_back(fitText(text, font, cell.width - 2 * kPadding, cell.fit));
                }
            }
            lines = std::max(lines, fitted.size());
            cells.push_back(std::move(fitted));
        }
        height = font.size * d.leading * double(lines);
        break;
    }
    default: height = lineHeight(line, font, d.leading, QString()); break;
    }
    ensureSpace(height);
    // Lines of the page header never count as page content, so a page holding only its header can
    // still take a break.
    if (!m_inFooter && style != HeaderStyle)
        m_contentOnPage = true;
    const Canvas::TextRole lineRole =
        style == GroupHeaderStyle || style == GroupFooterStyle ? Canvas::TextRole::Label : Canvas::TextRole::Text;
    const TextRoleScope role(*m_canvas, lineRole);
    const double top = m_y;
    if (def.background)
        m_canvas->drawRect(x, top, width, height, 0, *def.background);
    const double step = font.size * d.leading;
    const double firstBaseline = top + step - font.size * 0.3;
    switch (def.kind) {
    case Line::Kind::Text:
        for (qsizetype i = 0; i < texts.size(); ++i)
            m_canvas->drawText(x + kPadding, firstBaseline + step * double(i), width - 2 * kPadding, def.align, texts[i], font);
        break;
    case Line::Kind::Parts: {
        // The centre and the right keep their texts; the left gives way and is marked.
        const double room = width - 2 * kPadding;
        const double right = textWidth(texts[2], font);
        const double center = textWidth(texts[1], font);
        double leftRoom = room - right - (right > 0 ? 6 : 0);
        if (center > 0)
            leftRoom = std::min(leftRoom, (room - center) / 2 - 6);
        const FittedText left = fitText(texts[0], font, std::max(leftRoom, 1.0), Fit::Mark);
        m_canvas->drawText(x + kPadding, firstBaseline, room, Align::Left, left.text, left.font);
        m_canvas->drawText(x + kPadding, firstBaseline, room, Align::Center, texts[1], font);
        m_canvas->drawText(x + kPadding, firstBaseline, room, Align::Right, texts[2], font);
        break;
    }
    case Line::Kind::Cells:
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            const layout::CellSpec& cell = line.cells[c];
            // Cells bound to a column draw in the Label role, the others in the line's role.
            m_canvas->setTextRole(cell.column >= 0 ? Canvas::TextRole::Label : lineRole);
            for (std::size_t l = 0; l < cells[c].size(); ++l)
                m_canvas->drawText(cell.x + kPadding, firstBaseline + step * double(l), cell.width - 2 * kPadding, cell.align,
                                   cells[c][l].text, cells[c][l].font);
        }
        break;
    case Line::Kind::Image: {
        const double w = def.imageWidth * 72.0 / 25.4;
        const double h = def.imageHeight * 72.0 / 25.4;
        // The image is placed in the line's width by the line's alignment and drawn 1 point below
        // its top.
        m_canvas->drawImage(alignedX(x, width, w, def.align), top + 1, w, h, line.image);
        break;
    }
    case Line::Kind::Rule: m_canvas->drawLine(x, top + height / 2, x + width, top + height / 2, 0.5); break;
    case Line::Kind::Space: break;
    }
    // Box and rules are drawn last, over what the line holds.
    if (def.box)
        m_canvas->drawRect(x, top, width, height, 0.5, QColor());
    if (def.ruleAbove)
        m_canvas->drawLine(x, top, x + width, top, 0.5);
    if (def.ruleBelow)
        m_canvas->drawLine(x, top + height, x + width, top + height, 0.5);
    m_y += height;
}

} // namespace report
