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

} // namespace report
