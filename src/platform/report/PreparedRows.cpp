#include "platform/report/PreparedRows.h"

#include "platform/report/Errors.h"
#include "platform/report/WorkerPool.h"

#include <algorithm>
#include <utility>

namespace report {

namespace {

constexpr double kPadding = 2;
// The room of a cell written as ASCII bytes: far more than a column shows; a longer cell
// is written as a text.
constexpr qsizetype kCellRoom = 256;

} // namespace

PreparedRows::PreparedRows(const Canvas& canvas, const HeldRows& order, const std::vector<layout::Column>& columns,
                           const FontSpec& font)
    : m_canvas(canvas), m_order(order), m_columns(columns), m_font(font), m_ahead(WorkerPool::shared().size())
{
    for (const layout::Column& c : columns)
        m_boxes.push_back({c.x + kPadding, c.width - 2 * kPadding, c.def->align, c.def->fit});
}

PreparedRows::~PreparedRows()
{
    // The blocks under way end before the rows and the columns they read go.
    m_pending.clear();
    spares().give(std::move(m_current));
}

Spares<PreparedRows::Block>& PreparedRows::spares()
{
    static Spares<Block> spares(16);
    return spares;
}

void PreparedRows::start()
{
    const std::size_t from = m_next++ * kBlockRows;
    std::vector<HeldRows::Span> spans;
    m_order.spans(from, std::min(m_order.size(), from + kBlockRows), spans);
    m_pending.push_back(WorkerPool::shared().start([this, spans = std::move(spans)] { return prepare(spans); }));
}

std::string_view PreparedRows::line(std::size_t position, double& x)
{
    const std::size_t block = position / kBlockRows;
    while (m_next < block + m_ahead && m_next * kBlockRows < m_order.size()
           && ((m_next + 1) * kBlockRows <= m_order.size() || m_order.complete()))
        start();
    // The rows are drawn in their order, so the blocks are asked for one after the other.
    if (m_currentIndex != block) {
        Task<Block> task = std::move(m_pending.front());
        m_pending.pop_front();
        spares().give(std::exchange(m_current, task.take()));
        m_currentIndex = block;
    }
    const Line& line = m_current.lines[position % kBlockRows];
    x = line.x;
    return std::string_view(m_current.bytes).substr(line.offset, line.length);
}

PreparedRows::Block PreparedRows::prepare(const std::vector<HeldRows::Span>& spans)
{
    Block out = spares().take();
    out.bytes.clear();
    out.lines.clear();
    std::vector<Canvas::LineText> texts(m_columns.size());
    std::vector<dbengine::ColumnType> types(m_columns.size());
    // Each cell of the row at hand written as bytes into a room of its own, which its line reads.
    std::vector<char> bytes(m_columns.size() * std::size_t(kCellRoom));
    out.lines.reserve(kBlockRows);
    out.bytes.reserve(kBlockRows * m_columns.size() * 24);
    for (const HeldRows::Span& span : spans) {
        const dbengine::ResultSet& cells = *span.block;
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            types[i] = cells.columns()[std::size_t(m_columns[i].source)].type;
        for (int row = span.first; row < span.first + span.count; ++row) {
            for (std::size_t i = 0; i < m_columns.size(); ++i) {
                const layout::Column& c = m_columns[i];
                const dbengine::RawCell cell = cells.raw(row, c.source);
                Canvas::LineText& text = texts[i];
                try {
                    char* const room = bytes.data() + i * std::size_t(kCellRoom);
                    const qsizetype written = c.def->format.writeAsciiCell(cell, types[i], room, kCellRoom);
                    text.ascii = written >= 0;
                    if (text.ascii)
                        text.bytes = std::string_view(room, std::size_t(written));
                    else
                        c.def->format.writeCell(cell, types[i], text.text);
                } catch (const DecimalError& e) {
                    throw reportError(kErrValueRange, QStringLiteral("Coluna %1 do relatório: %2.").arg(c.def->field, e.message()));
                }
            }
            const std::size_t offset = out.bytes.size();
            const double x = m_canvas.prepareLine(m_boxes, texts, m_font, out.bytes);
            out.lines.push_back({offset, out.bytes.size() - offset, x});
        }
    }
    return out;
}

} // namespace report
