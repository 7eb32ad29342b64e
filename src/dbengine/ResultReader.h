#pragma once

#include "dbengine/ResultSet.h"

struct sqlite3_stmt;

namespace dbengine {

// The columns a statement returns: names as the SELECT gives them, types from the declared
// types of table columns; an expression has none, and its values decide its type.
struct StatementColumns {
    std::vector<Column> columns;
    std::vector<bool> fromValues; // per column: the type is inferred from the values
};

// Turns the rows of a prepared statement into a ResultSet.
class ResultReader {
public:
    static StatementColumns describe(sqlite3_stmt* stmt);

    // Steps `stmt` to its end, keeping every row. `columns` is describe(stmt), which callers
    // may keep with the statement. Returns SQLITE_DONE or SQLite's error code (then `result`
    // is reset).
    static int read(sqlite3_stmt* stmt, const StatementColumns& columns, std::shared_ptr<ResultSet>& result);
    // The same for at most `maxRows` rows: returns SQLITE_ROW when it stopped with the block
    // full (rows may be left), SQLITE_DONE at the end, or SQLite's error code.
    static int readBlock(sqlite3_stmt* stmt, const StatementColumns& columns, std::shared_ptr<ResultSet>& result, int maxRows);
};

} // namespace dbengine
