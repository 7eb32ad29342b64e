#pragma once

#include "dbengine/ResultSet.h"

#include <memory>
#include <vector>

// The rows of one data source of a report, a block at a time: from the database's cursor
// while the report is laid out, or from rows already read.
namespace report {

class RowStream {
public:
    virtual ~RowStream() = default;
    virtual const std::vector<dbengine::Column>& columns() const = 0;
    // The next block of rows; null at the end. Throws RunTimeError.
    virtual dbengine::ResultSetPtr next() = 0;

    // A stream of rows already read, in one block.
    static std::unique_ptr<RowStream> of(dbengine::ResultSetPtr rows);
};

// A row of a block; the block lives as long as one of its rows is held.
struct RowRef {
    dbengine::ResultSetPtr block;
    int row = -1;
    bool valid() const { return block != nullptr; }
};

// The rows of a part read first, in the order they print: the blocks as the database gave
// them and, once sorted, the position of each row in that reading, four bytes a row. No
// row holds its block on its own, so reading a million rows costs their cells alone.
class HeldRows {
public:
    void clear();
    // Appends the rows of a block, in their order.
    void add(dbengine::ResultSetPtr block);
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // Every row is held: the stream they come from has ended.
    bool complete() const { return m_complete; }
    void setComplete() { m_complete = true; }

    // The row that prints at `position` (< size()), for a loop that goes through the rows:
    // `row` takes the block only when it changes, which spares a count of its owners a row.
    void fetch(std::size_t position, RowRef& row) const;
    RowRef at(std::size_t position) const;
    // Where the rows of positions [from, to) lie, as runs of rows of one block, for reading
    // their cells on another thread while these rows are held (even as more are added).
    struct Span {
        const dbengine::ResultSet* block;
        int first;
        int count;
    };
    void spans(std::size_t from, std::size_t to, std::vector<Span>& out) const;

    // Puts the rows in a new order: the row at `position` is the one `order[position]`
    // names in the order at hand.
    void reorder(const std::vector<int>& order);

private:
    std::size_t readPosition(std::size_t position) const { return m_order.empty() ? position : m_order[position]; }
    std::size_t blockOf(std::size_t readPosition) const;

    std::vector<dbengine::ResultSetPtr> m_blocks;
    std::vector<std::size_t> m_starts; // the reading position of each block's first row
    std::vector<quint32> m_order;      // empty: as read
    std::size_t m_count = 0;
    bool m_complete = false;
};

} // namespace report
