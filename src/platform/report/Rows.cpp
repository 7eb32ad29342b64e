/*
 * Feeds a report's rows in blocks and keeps the rows of a part that is read first. ReadRows hands
 * out one result set, already read, as the whole stream. HeldRows appends blocks and records the
 * reading position of each block's first row. It maps a printing position to a reading position
 * through an optional order table, then finds the block by binary search over those starts. Blocks
 * can only be added before the first reorder.
 */
#include "platform/report/Rows.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace report {

namespace {

class ReadRows : public RowStream {
public:
    // The columns are copied here, so columns() still answers after next() has handed the block
    // away; m_rows is dereferenced, so it must not be null.
    explicit ReadRows(dbengine::ResultSetPtr rows) : m_rows(std::move(rows)), m_columns(m_rows->columns()) {}
    const std::vector<dbengine::Column>& columns() const override { return m_columns; }
    dbengine::ResultSetPtr next() override
    {
        // An empty block counts as the end at once; the exchange leaves null, so every later call
        // also returns null.
        if (!m_rows || m_rows->rowCount() == 0)
            return nullptr;
        return std::exchange(m_rows, nullptr);
    }

private:
    dbengine::ResultSetPtr m_rows;
    std::vector<dbengine::Column> m_columns;
};

} // namespace

std::unique_ptr<RowStream> RowStream::of(dbengine::ResultSetPtr rows)
{
    return std::make_unique<ReadRows>(std::move(rows));
}

void HeldRows::clear()
{
    m_blocks.clear();
    m_starts.clear();
    m_order.clear();
    m_count = 0;
    m_complete = false;
}

void HeldRows::add(dbengine::ResultSetPtr block)
{
    if (!block || block->rowCount() == 0)
        return;
    if (!m_order.empty())
        throw std::logic_error("rows added after they were put in order");
    // The cap is quint32's maximum because m_order keeps each reading position in four bytes.
    if (m_count + std::size_t(block->rowCount()) > std::numeric_limits<quint32>::max())
        throw std::length_error("too many rows to hold");
    m_starts.push_back(m_count);
    m_count += std::size_t(block->rowCount());
    m_blocks.push_back(std::move(block));
}

std::size_t HeldRows::blockOf(std::size_t readPosition) const
{
    // upper_bound gives the first start past the position, and the block before it holds the row:
    // with starts {0, 100, 250}, reading position 120 lands on index 2, so block 1, row 20.
    return std::size_t(std::upper_bound(m_starts.begin(), m_starts.end(), readPosition) - m_starts.begin()) - 1;
}

void HeldRows::fetch(std::size_t position, RowRef& row) const
{
    const std::size_t read = readPosition(position);
    const std::size_t block = blockOf(read);
    // Assigning only on a change keeps the shared pointer's owner count untouched for rows of the
    // same block.
    if (row.block != m_blocks[block])
        row.block = m_blocks[block];
    row.row = int(read - m_starts[block]);
}

RowRef HeldRows::at(std::size_t position) const
{
    RowRef row;
    fetch(position, row);
    return row;
}

void HeldRows::spans(std::size_t from, std::size_t to, std::vector<Span>& out) const
{
    out.clear();
    for (std::size_t position = from; position < to; ++position) {
        const std::size_t read = readPosition(position);
        const std::size_t block = blockOf(read);
        const int row = int(read - m_starts[block]);
        // The row right after the last run, in the same block, extends that run.
        if (!out.empty() && out.back().block == m_blocks[block].get() && out.back().first + out.back().count == row) {
            ++out.back().count;
            continue;
        }
        // As read, a run goes on to the end of its block.
        const int count = m_order.empty() ? int(std::min<std::size_t>(to - position, std::size_t(m_blocks[block]->rowCount() - row))) : 1;
        out.push_back({m_blocks[block].get(), row, count});
        position += std::size_t(count) - 1;
    }
}

void HeldRows::reorder(const std::vector<int>& order)
{
    std::vector<quint32> next(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        next[i] = quint32(readPosition(std::size_t(order[i])));
    m_order = std::move(next);
}

} // namespace report
