// A cross table: one line per value of a row field, one column per value of a column
// field (a month, say), each cell a formula of summaries over the rows of that line and
// column, with the totals of each line, each column and the whole. The rows are summed as
// they come: the table holds its cells, not the rows.
#include "platform/report/Layout.h"

#include "platform/report/Errors.h"
#include "platform/report/LayoutContext.h"

#include <map>

namespace report {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPadding = 2;

struct Before {
    bool operator()(const Value& a, const Value& b) const { return compareForOrder(a, b) < 0; }
};

using Cells = std::vector<Accumulator>;

// The formulas of a cell read its summaries; a column's title reads its key.
class CellContext : public EvalContext {
public:
    const Cells* cells = nullptr;
    Value key;
    Value runDate;
    Value column(int, dbengine::ColumnType) const override { return {}; }
    Value field(int) const override { return key; }
    Value summary(int index, bool) const override { return cells ? (*cells)[std::size_t(index)].result() : Value(); }
    Value today() const override { return runDate; }
};

} // namespace

// The first day of each month from one date to another.
static std::vector<Value> monthsBetween(const Value& from, const Value& to)
{
    std::vector<Value> out;
    if (from.kind != Value::Kind::Date || to.kind != Value::Kind::Date)
        return out;
    QDate month(from.date().year(), from.date().month(), 1);
    const QDate last(to.date().year(), to.date().month(), 1);
    for (int guard = 0; month <= last && guard < 1200; ++guard, month = month.addMonths(1))
        out.push_back(Value::of(month));
    return out;
}

void Layout::runCrosstab(layout::Part& part)
{
    const layout::Crosstab& table = *part.crosstab;
    struct Entry {
        QString label;
        std::map<Value, Cells, Before> cells;
        Cells total;
    };
    auto fresh = [&] {
        Cells cells;
        for (const layout::Summary& s : table.summaries)
            cells.emplace_back(s.kind);
        return cells;
    };
    m_phase = Phase::Rows;
    std::map<Value, Entry, Before> rows;
    std::map<Value, Cells, Before> columns;
    Cells grand = fresh();
    std::vector<Value> arguments(table.summaries.size());
    std::size_t position = 0;
    RowRef row;
    while (nextRow(part, position, row)) {
        if (position % 256 == 0)
            checkCancelled();
        m_context->setRow(row);
        const Value rowKey = evaluate(table.rowKey);
        const Value columnKey = evaluate(table.columnKey);
        auto found = rows.find(rowKey);
        if (found == rows.end())
            found = rows.emplace(rowKey, Entry{fill(table.rowLabel), {}, fresh()}).first;
        auto cell = found->second.cells.find(columnKey);
        if (cell == found->second.cells.end())
            cell = found->second.cells.emplace(columnKey, fresh()).first;
        auto column = columns.find(columnKey);
        if (column == columns.end())
            column = columns.emplace(columnKey, fresh()).first;
        for (std::size_t s = 0; s < table.summaries.size(); ++s) {
            for (Cells* target : {&cell->second, &found->second.total, &column->second, &grand})
                add((*target)[s], table.summaries[s]);
        }
        // The part's own summaries too: its totals and summary lines sum the same rows.
        accumulate(part, false);
        ++m_partRecords;
    }
    if (table.monthsFrom && !columns.empty()) {
        // A bound that gives nothing (no period chosen) stands for the first or the last
        // month with rows: the months between them show, empty or not.
        Value from = evaluate(*table.monthsFrom);
        Value to = evaluate(*table.monthsTo);
        if (from.isNull())
            from = columns.begin()->first;
        if (to.isNull())
            to = columns.rbegin()->first;
        for (const Value& month : monthsBetween(from, to))
            columns.emplace(month, fresh());
    }
    if (rows.empty()) {
        m_phase = Phase::Footer;
        partFooter(part);
        return;
    }

    // The table's columns: the row labels, one per key, the totals; narrowed together
    // when they are wider than the page.
    const bool totals = !table.totalTitle.isEmpty();
    const double available = m_page.width() - 2 * m_margin;
    double labelWidth = table.def->rowWidth * kPointsPerMm;
    double cellWidth = table.def->columnWidth * kPointsPerMm;
    const double wanted = labelWidth + cellWidth * double(columns.size() + (totals ? 1 : 0));
    if (wanted > available) {
        labelWidth *= available / wanted;
        cellWidth *= available / wanted;
    }
    const FontSpec font{m_def.fontSize, false, false};
    const FontSpec bold{m_def.fontSize, true, false};
    CellContext context;
    context.runDate = Value::of(m_values.runAt.date());

    std::vector<QStringList> titles;
    for (const auto& [key, cells] : columns) {
        context.key = key;
        m_override = &context;
        titles.push_back(fill(table.columnTitle).split(u'\n'));
        m_override = nullptr;
    }
    const QStringList rowTitle = fill(table.rowTitle).split(u'\n');
    const QString totalTitle = fill(table.totalTitle);
    auto drawRow = [&](const QString& label, const std::vector<QString>& values, const FontSpec& f) {
        // A label wider than its column goes on in more lines; the figures stand on the first.
        const QStringList labelLines = wrapText(label, f, labelWidth - 2 * kPadding);
        const double step = f.size * 1.35;
        ensureSpace(step * double(labelLines.size()));
        m_y += step;
        const double baseline = m_y - f.size * 0.3;
        const TextRoleScope role(*m_canvas, Canvas::TextRole::Cell);
        for (qsizetype l = 0; l < labelLines.size(); ++l)
            m_canvas->drawText(m_margin + kPadding, baseline + step * double(l), labelWidth - 2 * kPadding, Align::Left, labelLines[l], f);
        m_y += step * double(labelLines.size() - 1);
        double x = m_margin + labelWidth;
        for (const QString& value : values) {
            const FittedText t = fitText(value, f, cellWidth - 2 * kPadding, Fit::Shrink);
            m_canvas->drawText(x + kPadding, baseline, cellWidth - 2 * kPadding, Align::Right, t.text, t.font);
            x += cellWidth;
        }
        m_contentOnPage = true;
    };
    m_tableHeading = [&] {
        qsizetype lines = rowTitle.size();
        for (const QStringList& t : titles)
            lines = std::max(lines, t.size());
        m_y += bold.size * 1.4;
        const TextRoleScope role(*m_canvas, Canvas::TextRole::Heading);
        for (qsizetype l = 0; l < rowTitle.size(); ++l) {
            const FittedText t = fitText(rowTitle[l], bold, labelWidth - 2 * kPadding, Fit::Shrink);
            m_canvas->drawText(m_margin + kPadding, m_y + bold.size * 1.2 * double(l), labelWidth - 2 * kPadding, Align::Left, t.text, t.font);
        }
        double x = m_margin + labelWidth;
        for (const QStringList& title : titles) {
            for (qsizetype l = 0; l < title.size(); ++l) {
                const FittedText t = fitText(title[l], bold, cellWidth - 2 * kPadding, Fit::Shrink);
                m_canvas->drawText(x + kPadding, m_y + bold.size * 1.2 * double(l), cellWidth - 2 * kPadding, Align::Right, t.text, t.font);
            }
            x += cellWidth;
        }
        if (totals) {
            const FittedText t = fitText(totalTitle, bold, cellWidth - 2 * kPadding, Fit::Shrink);
            m_canvas->drawText(x + kPadding, m_y, cellWidth - 2 * kPadding, Align::Right, t.text, t.font);
        }
        m_y += bold.size * 1.2 * double(lines - 1) + bold.size * 0.5;
        m_canvas->drawLine(m_margin, m_y, m_margin + labelWidth + cellWidth * double(columns.size() + (totals ? 1 : 0)), m_y, 0.7);
        m_y += bold.size * 0.3;
    };
    // The format of the figures, decided once: the first of `formats` whose condition holds.
    const Format* format = &table.def->format;
    for (std::size_t i = 0; i < table.formatWhen.size(); ++i) {
        if (holds(table.formatWhen[i])) {
            format = &table.def->formats[i].format;
            break;
        }
    }
    auto valueOf = [&](const Cells* cells) {
        context.cells = cells;
        m_override = &context;
        const Value v = evaluate(table.value);
        m_override = nullptr;
        return format->text(v);
    };
    ensureSpace(bold.size * 4);
    m_tableHeading();
    const Cells empty = fresh();
    for (const auto& [key, entry] : rows) {
        std::vector<QString> values;
        for (const auto& [columnKey, unused] : columns) {
            const auto cell = entry.cells.find(columnKey);
            values.push_back(valueOf(cell == entry.cells.end() ? &empty : &cell->second));
        }
        if (totals)
            values.push_back(valueOf(&entry.total));
        drawRow(entry.label, values, font);
    }
    if (totals) {
        std::vector<QString> values;
        for (const auto& [columnKey, cells] : columns)
            values.push_back(valueOf(&cells));
        values.push_back(valueOf(&grand));
        drawRow(totalTitle, values, bold);
    }
    m_tableHeading = nullptr;
    m_phase = Phase::Footer;
    partFooter(part);
}

} // namespace report
