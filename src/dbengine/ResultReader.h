#pragma once

#include "dbengine/ResultSet.h"

#include <functional>
#include <memory>

struct sqlite3_stmt;

namespace dbengine {

enum class ColumnHint { FromValues, Date, Text };

// The columns a statement returns: names as the SELECT gives them, types from the declared
// types of table columns; an expression has none, and its values decide its type.
struct StatementColumns {
    std::vector<Column> columns;
    std::vector<int> fromValues; // the columns whose types the values decide (never a date), in order
    // The columns as the results read with them share them, made by the first: a statement
    // that returns one row of many columns each time (an item's detail) copies no names.
    // `inferred` are the last ones whose types the values of a result decided.
    mutable std::shared_ptr<const ColumnList> shared;
    mutable std::shared_ptr<const ColumnList> inferred;
};

// Turns the rows of a prepared statement into a ResultSet.
class ResultReader {
public:
    // `hints` tells the kinds of the columns without a declared type, in order (see
    // dialect::resultHints); a column beyond them goes by its values, which never make a date.
    static StatementColumns describe(sqlite3_stmt* stmt, const std::vector<ColumnHint>& hints = {});

    // Steps `stmt` to its end, keeping every row. `columns` is describe(stmt), which callers
    // may keep with the statement. Returns SQLITE_DONE or SQLite's error code (then `result`
    // is reset).
    static int read(sqlite3_stmt* stmt, const StatementColumns& columns, std::shared_ptr<ResultSet>& result);
    // The same for a statement kept across calls: `columnsOf` is asked for its columns after
    // the first step, by which SQLite has prepared it again if the schema changed since (a
    // temp table of the same name made anew with other columns).
    static int read(sqlite3_stmt* stmt, const std::function<const StatementColumns&()>& columnsOf,
                    std::shared_ptr<ResultSet>& result);
    // The same for at most `maxRows` rows: returns SQLITE_ROW when it stopped with the block
    // full (rows may be left), SQLITE_DONE at the end, or SQLite's error code.
    static int readBlock(sqlite3_stmt* stmt, const StatementColumns& columns, std::shared_ptr<ResultSet>& result, int maxRows);

private:
    template <typename ColumnsOf>
    static int readRows(sqlite3_stmt* stmt, const ColumnsOf& columnsOf, std::shared_ptr<ResultSet>& result, int maxRows);
    // Reads the row `stmt` is on into `set` as a single row.
    static void readFirstRow(sqlite3_stmt* stmt, ResultSet& set);
    static void appendRow(sqlite3_stmt* stmt, ColumnStore* stores, int count);
};

} // namespace dbengine
