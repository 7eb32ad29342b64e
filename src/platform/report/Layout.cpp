#include "platform/report/Layout.h"

#include <QPageSize>
#include <algorithm>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <cstring>

namespace report {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPadding = 2;       // between a cell's text and its column's edges
const FontSpec kTitleFont{13, true};
const FontSpec kHeaderFont{9, false};
const FontSpec kHeaderBoldFont{9, true};
const FontSpec kBodyFont{10, false};
const FontSpec kBodyBoldFont{10, true};
const FontSpec kFooterFont{7, false};

// Order of group keys: Null first, then numbers by value, then texts (dates among them, as
// the ISO text the database stores) by their characters.
int compareKeys(const dbengine::RawCell& a, const dbengine::RawCell& b)
{
    using K = dbengine::RawCell::Kind;
    auto rank = [](K k) { return k == K::Null ? 0 : (k == K::Text ? 2 : 1); };
    if (rank(a.kind) != rank(b.kind))
        return rank(a.kind) < rank(b.kind) ? -1 : 1;
    switch (a.kind) {
    case K::Null: return 0;
    case K::Text: {
        const int c = std::memcmp(a.text, b.text, std::size_t(std::min(a.length, b.length)));
        if (c)
            return c < 0 ? -1 : 1;
        return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
    }
    default:
        if (a.kind == K::Integer && b.kind == K::Integer)
            return a.integer < b.integer ? -1 : (a.integer > b.integer ? 1 : 0);
        const double x = a.kind == K::Integer ? double(a.integer) : a.real;
        const double y = b.kind == K::Integer ? double(b.integer) : b.real;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
}

ValueFormat sumFormat(ValueFormat column)
{
    return column == ValueFormat::Integer || column == ValueFormat::Number ? ValueFormat::Number : ValueFormat::Money;
}

// Breaks a text into lines that fit the width, at blanks where it can.
QStringList wrap(Canvas& canvas, const QString& text, double width, const FontSpec& font)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ')) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || canvas.textWidth(candidate, font) <= width)
            line = candidate;
        else {
            lines << line;
            line = word;
        }
    }
    lines << line;
    return lines;
}

} // namespace

// The detail lines of a long report, formatted and made ready for the canvas ahead of
// drawing: worker threads prepare the next blocks of rows while the layout draws the
// block at hand, and only a few blocks exist at any time.
class PreparedRows {
public:
    static constexpr std::size_t kBlockRows = 2048;

    PreparedRows(const Canvas& canvas, const std::vector<int>& order, const dbengine::ResultSet& rows,
                 const std::vector<Layout::Column>& columns, const FontSpec& font)
        : m_canvas(canvas), m_order(order), m_rows(rows), m_columns(columns), m_font(font),
          m_ahead(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 5) - 1)
    {
        for (const Layout::Column& c : columns)
            m_boxes.push_back({c.x + kPadding, c.width - 2 * kPadding, c.def->align});
    }

    ~PreparedRows()
    {
        for (auto& pending : m_pending)
            pending.wait();
    }

    // The prepared line of the row at `position` in the printing order, and where it starts.
    std::string_view line(std::size_t position, double& x)
    {
        const std::size_t block = position / kBlockRows;
        while (m_next < block + m_ahead && m_next * kBlockRows < m_order.size()) {
            const std::size_t next = m_next++;
            m_pending.push_back(std::async(std::launch::async, [this, next] { return prepare(next); }));
        }
        // The rows are drawn in their order, so the blocks are asked for one after the other.
        if (m_currentIndex != block) {
            Block done = std::exchange(m_current, m_pending.front().get());
            m_pending.pop_front();
            m_currentIndex = block;
            // Its room serves a later block: fresh memory would cost more than the work.
            done.bytes.clear();
            done.lines.clear();
            std::lock_guard lock(m_spareMutex);
            m_spare.push_back(std::move(done));
        }
        const Line& line = m_current.lines[position % kBlockRows];
        x = line.x;
        return std::string_view(m_current.bytes).substr(line.offset, line.length);
    }

private:
    struct Line {
        std::size_t offset;
        std::size_t length;
        double x;
    };
    struct Block {
        std::string bytes;
        std::vector<Line> lines;
    };

    Block prepare(std::size_t block)
    {
        Block out;
        {
            std::lock_guard lock(m_spareMutex);
            if (!m_spare.empty()) {
                out = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        std::vector<QString> texts(m_columns.size());
        const std::size_t end = std::min(m_order.size(), (block + 1) * kBlockRows);
        out.lines.reserve(end - block * kBlockRows);
        out.bytes.reserve((end - block * kBlockRows) * m_columns.size() * 24);
        for (std::size_t position = block * kBlockRows; position < end; ++position) {
            for (std::size_t i = 0; i < m_columns.size(); ++i) {
                const Layout::Column& c = m_columns[i];
                formatCell(m_rows.raw(m_order[position], c.source), c.type, c.def->format, texts[i]);
            }
            const std::size_t offset = out.bytes.size();
            const double x = m_canvas.prepareLine(m_boxes, texts, m_font, out.bytes);
            out.lines.push_back({offset, out.bytes.size() - offset, x});
        }
        return out;
    }

    const Canvas& m_canvas;
    const std::vector<int>& m_order;
    const dbengine::ResultSet& m_rows;
    const std::vector<Layout::Column>& m_columns;
    const FontSpec m_font;
    const std::size_t m_ahead;
    std::vector<Canvas::Box> m_boxes;
    std::deque<std::future<Block>> m_pending;
    std::mutex m_spareMutex;
    std::vector<Block> m_spare;
    std::size_t m_next = 0;
    Block m_current;
    std::size_t m_currentIndex = std::size_t(-1);
};

QSizeF pageSizeInPoints(const Definition& definition)
{
    const QSizeF size = QPageSize(definition.pageSize).size(QPageSize::Point);
    return definition.landscape ? size.transposed() : size;
}

Layout::Layout(const Definition& definition, const ReportValues& values, dbengine::ResultSetPtr rows)
    : m_def(definition), m_values(values), m_rows(std::move(rows))
{
    m_page = pageSizeInPoints(m_def);
    m_margin = m_def.marginMm * kPointsPerMm;
    auto sourceColumn = [&](const QString& field, const QString& where) {
        const int index = m_rows ? m_rows->columnIndex(field) : -1;
        if (index < 0)
            throw DefinitionError(QStringLiteral("%1: o campo %2 não está nos dados do relatório").arg(where, field));
        return index;
    };

    double total = 0;
    for (const ColumnDef& c : m_def.columns) {
        if (!condition(c.when))
            continue;
        const int source = sourceColumn(c.field, QStringLiteral("coluna"));
        m_columns.push_back({&c, source, m_rows->columns()[std::size_t(source)].type, 0, c.width * kPointsPerMm});
        total += m_columns.back().width;
    }
    const double available = m_page.width() - 2 * m_margin;
    const double scale = total > available ? available / total : 1.0;
    double x = m_margin;
    for (Column& c : m_columns) {
        c.width *= scale;
        c.x = x;
        x += c.width;
    }

    auto summedColumns = [&](const QStringList& fields) {
        std::vector<bool> summed;
        for (const Column& c : m_columns)
            summed.push_back(fields.contains(c.def->field, Qt::CaseInsensitive));
        return summed;
    };
    for (const GroupDef& g : m_def.groups) {
        GroupState state;
        state.source = sourceColumn(g.field, QStringLiteral("grupo"));
        state.summed = summedColumns(g.sums);
        state.sums.assign(m_columns.size(), 0);
        for (const TextTemplate* t : {&g.header, &g.footer}) {
            for (const auto& piece : t->pieces()) {
                if (piece.kind == TextTemplate::Kind::Field)
                    sourceColumn(piece.text, QStringLiteral("grupo"));
            }
        }
        m_groups.push_back(std::move(state));
    }
    m_totalSummed = summedColumns(m_def.totals);
    m_showDetail = condition(m_def.detailWhen);
    const bool anySums = std::find(m_totalSummed.begin(), m_totalSummed.end(), true) != m_totalSummed.end()
        || std::any_of(m_groups.begin(), m_groups.end(), [](const GroupState& g) {
               return std::find(g.summed.begin(), g.summed.end(), true) != g.summed.end();
           });
    m_showHeadings = !m_columns.empty() && (m_showDetail || anySums);

    for (const TextTemplate* t : {&m_def.title, &m_def.pageFooter})
        m_usesPageCount = m_usesPageCount || t->uses(TextTemplate::Kind::Special, QStringLiteral("pages"));
    for (const Line& line : m_def.header)
        m_usesPageCount = m_usesPageCount || line.text.uses(TextTemplate::Kind::Special, QStringLiteral("pages"));

    if (m_rows) {
        m_order.resize(std::size_t(m_rows->rowCount()));
        for (std::size_t i = 0; i < m_order.size(); ++i)
            m_order[i] = int(i);
        if (!m_groups.empty() && m_def.sortByGroups) {
            std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
                for (const GroupState& g : m_groups) {
                    const int c = compareKeys(m_rows->raw(a, g.source), m_rows->raw(b, g.source));
                    if (c)
                        return c < 0;
                }
                return false;
            });
        }
    }
}

bool Layout::condition(const Condition& when) const
{
    FormulaScope scope;
    scope.formula = [&](const FormulaNode& n) { return m_values.formulas.at(n.name.toLower()); };
    scope.parameter = [&](const FormulaNode& n) {
        return m_values.parameters.at(m_def.parameter(n.name)->name.toLower());
    };
    return evaluateCondition(when.get(), scope);
}

QVariant Layout::valueOf(const TextTemplate::Piece& piece, int row, qint64 count) const
{
    switch (piece.kind) {
    case TextTemplate::Kind::Formula: return m_values.formulas.at(piece.text.toLower());
    case TextTemplate::Kind::Parameter: return m_values.parameterTexts.at(m_def.parameter(piece.text)->name.toLower());
    case TextTemplate::Kind::Field:
        return row >= 0 && m_rows ? m_rows->value(row, m_rows->columnIndex(piece.text)) : QVariant();
    default: break;
    }
    const QString special = piece.text.toLower();
    if (special == u"page")
        return m_pageNumber;
    if (special == u"pages")
        return m_pageCount;
    if (special == u"count")
        return count;
    if (special == u"date")
        return m_values.runAt.toString(QStringLiteral("dd/MM/yyyy"));
    return m_values.runAt.toString(QStringLiteral("HH:mm"));
}

QString Layout::fill(const TextTemplate& text, int row, qint64 count) const
{
    return text.fill([&](const TextTemplate::Piece& piece) { return valueOf(piece, row, count); });
}

QString Layout::windowTitle() const
{
    return fill(m_def.windowTitle);
}

QString Layout::title() const
{
    return fill(m_def.title);
}

Layout::~Layout() = default;

int Layout::render(Canvas& canvas)
{
    if (m_usesPageCount) {
        MeasuringCanvas measuring(canvas);
        run(measuring, true);
        m_pageCount = m_pageNumber;
    }
    run(canvas, false);
    m_pageCount = m_pageNumber;
    return m_pageNumber;
}

void Layout::run(Canvas& canvas, bool measuring)
{
    m_canvas = &canvas;
    m_measuring = measuring;
    m_pageNumber = 0;
    m_totals.assign(m_columns.size(), 0);
    m_prepared.reset();
    if (!measuring && m_showDetail && m_rows && m_order.size() >= 1000 && canvas.preparesLines())
        m_prepared = std::make_unique<PreparedRows>(canvas, m_order, *m_rows, m_columns, FontSpec{m_def.fontSize, false});
    newPage();
    bodyLines();
    if (m_rows) {
        if (m_order.empty()) {
            ensureSpace(kBodyFont.size * 2);
            m_y += kBodyFont.size;
            m_canvas->drawText(m_margin, m_y, m_page.width() - 2 * m_margin, Align::Center, fill(m_def.noData), kBodyFont);
            m_y += kBodyFont.size;
        }
        int previous = -1;
        for (std::size_t position = 0; position < m_order.size(); ++position) {
            const int row = m_order[position];
            std::size_t level = 0;
            if (previous >= 0) {
                level = m_groups.size();
                for (std::size_t g = 0; g < m_groups.size(); ++g) {
                    if (compareKeys(m_rows->raw(previous, m_groups[g].source), m_rows->raw(row, m_groups[g].source))) {
                        level = g;
                        break;
                    }
                }
                for (std::size_t g = m_groups.size(); g > level; --g)
                    groupFooter(g - 1);
            }
            for (std::size_t g = level; g < m_groups.size(); ++g)
                groupHeader(g, row);
            if (m_showDetail)
                detail(row, position);
            for (GroupState& g : m_groups) {
                ++g.count;
                if (!m_measuring)
                    addTo(g.sums, g.summed, row);
            }
            if (!m_measuring)
                addTo(m_totals, m_totalSummed, row);
            previous = row;
        }
        if (previous >= 0) {
            for (std::size_t g = m_groups.size(); g > 0; --g)
                groupFooter(g - 1);
        }
        totals();
    }
    finishPage();
    m_prepared.reset();
}

void Layout::newPage()
{
    ++m_pageNumber;
    m_canvas->beginPage();
    m_pageOpen = true;
    m_groupOnPage = false;
    m_y = m_margin;
    m_bottom = m_page.height() - m_margin - kFooterFont.size * 2.5;
    pageHeader();
}

void Layout::finishPage()
{
    if (!m_pageOpen)
        return;
    const double y = m_page.height() - m_margin;
    const double width = m_page.width() - 2 * m_margin;
    m_canvas->drawLine(m_margin, y - kFooterFont.size * 1.5, m_margin + width, y - kFooterFont.size * 1.5, 0.5);
    m_canvas->drawText(m_margin, y, width, Align::Right, fill(m_def.pageFooter), kFooterFont);
    m_canvas->endPage();
    m_pageOpen = false;
}

void Layout::ensureSpace(double height)
{
    if (m_y + height > m_bottom) {
        finishPage();
        newPage();
    }
}

void Layout::pageHeader()
{
    const double width = m_page.width() - 2 * m_margin;
    const QString title = fill(m_def.title);
    if (!title.isEmpty()) {
        m_y += kTitleFont.size * 1.1;
        m_canvas->drawText(m_margin, m_y, width, Align::Center, title, kTitleFont);
        m_y += kTitleFont.size * 0.6;
    }
    for (const Line& line : m_def.header) {
        if (!condition(line.when))
            continue;
        m_y += kHeaderFont.size * 1.3;
        m_canvas->drawText(m_margin, m_y, width, line.align, fill(line.text), line.bold ? kHeaderBoldFont : kHeaderFont);
    }
    m_y += kHeaderFont.size * 0.6;
    if (m_showHeadings)
        columnHeadings();
}

void Layout::columnHeadings()
{
    const FontSpec font{m_def.fontSize, true};
    m_y += font.size * 1.4;
    for (const Column& c : m_columns)
        m_canvas->drawText(c.x + kPadding, m_y, c.width - 2 * kPadding, c.def->align, c.def->title, font);
    m_y += font.size * 0.5;
    m_canvas->drawLine(m_margin, m_y, m_page.width() - m_margin, m_y, 0.7);
    m_y += font.size * 0.3;
}

void Layout::bodyLines()
{
    const double width = m_page.width() - 2 * m_margin;
    for (const Line& line : m_def.body) {
        if (!condition(line.when))
            continue;
        const FontSpec& font = line.bold ? kBodyBoldFont : kBodyFont;
        for (const QString& text : wrap(*m_canvas, fill(line.text), width, font)) {
            ensureSpace(font.size * 1.45);
            m_y += font.size * 1.45;
            m_canvas->drawText(m_margin, m_y, width, line.align, text, font);
        }
    }
}

void Layout::groupHeader(std::size_t level, int row)
{
    const FontSpec font{m_def.fontSize, true};
    const double height = font.size * 1.8;
    if (m_def.groups[level].newPage && m_groupOnPage) {
        finishPage();
        newPage();
    }
    ensureSpace(height + m_def.fontSize * 1.35);
    GroupState& g = m_groups[level];
    g.firstRow = row;
    g.count = 0;
    std::fill(g.sums.begin(), g.sums.end(), 0);
    m_y += height;
    m_canvas->drawText(m_margin + kPadding + level * 8, m_y - font.size * 0.3, m_page.width() - 2 * m_margin,
                       Align::Left, fill(m_def.groups[level].header, row), font);
    m_groupOnPage = true;
}

void Layout::groupFooter(std::size_t level)
{
    const GroupState& g = m_groups[level];
    sumLine(m_def.groups[level].footer, g.firstRow, g.count, g.sums, g.summed);
}

void Layout::detail(int row, std::size_t position)
{
    const FontSpec font{m_def.fontSize, false};
    ensureSpace(font.size * 1.35);
    m_y += font.size * 1.35;
    m_groupOnPage = true;
    if (m_measuring)
        return;
    const double baseline = m_y - font.size * 0.3;
    if (m_prepared) {
        double x = 0;
        const std::string_view line = m_prepared->line(position, x);
        m_canvas->drawPreparedLine(x, baseline, line, font);
        return;
    }
    for (const Column& c : m_columns) {
        formatCell(m_rows->raw(row, c.source), c.type, c.def->format, m_cell);
        m_canvas->drawText(c.x + kPadding, baseline, c.width - 2 * kPadding, c.def->align, m_cell, font);
    }
}

void Layout::addTo(std::vector<Amount>& sums, const std::vector<bool>& summed, int row) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (summed[i]) {
            if (const auto amount = amountOf(m_rows->raw(row, m_columns[i].source)))
                sums[i] += *amount;
        }
    }
}

void Layout::sumLine(const TextTemplate& label, int row, qint64 count, const std::vector<Amount>& sums,
                     const std::vector<bool>& summed)
{
    const FontSpec font{m_def.fontSize, true};
    const double height = font.size * 1.7;
    double labelWidth = m_page.width() - 2 * m_margin;
    bool anySum = false;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (summed[i]) {
            labelWidth = std::min(labelWidth, m_columns[i].x - m_margin);
            anySum = true;
        }
    }
    const QString text = fill(label, row, count);
    const bool ownLine = anySum && !text.isEmpty() && labelWidth < m_canvas->textWidth(text, font) + 2 * kPadding;
    ensureSpace(height * (ownLine ? 2 : 1));
    if (ownLine) {
        m_y += height;
        m_canvas->drawText(m_margin + kPadding, m_y - font.size * 0.3, m_page.width() - 2 * m_margin, Align::Left, text, font);
    }
    m_y += height;
    const double baseline = m_y - font.size * 0.3;
    if (!ownLine)
        m_canvas->drawText(m_margin + kPadding, baseline, labelWidth - 2 * kPadding, Align::Left, text, font);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (!summed[i])
            continue;
        const Column& c = m_columns[i];
        m_canvas->drawLine(c.x + kPadding, m_y - height + 1, c.x + c.width - kPadding, m_y - height + 1, 0.4);
        if (!m_measuring)
            m_canvas->drawText(c.x + kPadding, baseline, c.width - 2 * kPadding, c.def->align,
                               formatAmount(sums[i], sumFormat(c.def->format)), font);
    }
    m_groupOnPage = true;
}

void Layout::totals()
{
    const qint64 count = qint64(m_order.size());
    if (!m_order.empty() && std::find(m_totalSummed.begin(), m_totalSummed.end(), true) != m_totalSummed.end())
        sumLine(m_def.totalLabel, -1, count, m_totals, m_totalSummed);
    if (!m_def.countLine.isEmpty()) {
        const FontSpec font{m_def.fontSize, true};
        ensureSpace(font.size * 2);
        m_y += font.size * 2;
        m_canvas->drawText(m_margin + kPadding, m_y - font.size * 0.3, m_page.width() - 2 * m_margin, Align::Left,
                           fill(m_def.countLine, -1, count), font);
    }
}

} // namespace report
