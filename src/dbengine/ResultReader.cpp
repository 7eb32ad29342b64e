/*
 * Reads the rows of a SQLite statement into a ResultSet and settles the types of its columns.
 * describe() runs once per statement: it takes types from declared column types or the caller's
 * hints, and lists the columns whose values must decide. readRows() then steps the statement,
 * keeps a lone first row in one block, and moves to per-column stores when a second row arrives.
 * After reading, the columns without a type get one from the values just read. Results whose
 * values agree share one ColumnList through the statement's mutable `shared` and `inferred` lists.
 */
#include "dbengine/ResultReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace dbengine {

namespace {

// What a declared column type says; nullopt for an expression, whose values decide.
std::optional<ColumnType> declaredType(const char* declared)
{
    // sqlite3_column_decltype gives null for a column that is not a table column; an empty
    // declared type is treated the same, so neither names a type.
    if (!declared || !*declared)
        return std::nullopt;
    const QByteArray type = QByteArray(declared).toUpper();
    // The order of the substring tests settles overlaps: "DATETIME" or "TIMESTAMP" become DateTime
    // before the INT test, "BIGINT" becomes Integer, and a type matching none, such as
    // "VARCHAR(20)", is Text.
    if (type.contains("DATE") || type.contains("TIME"))
        return ColumnType::DateTime;
    if (type.contains("INT"))
        return ColumnType::Integer;
    if (type.contains("DEC") || type.contains("NUM") || type.contains("MONEY"))
        return ColumnType::Decimal;
    if (type.contains("REAL") || type.contains("FLOA") || type.contains("DOUB"))
        return ColumnType::Double;
    if (type.contains("BLOB") || type.contains("BINARY"))
        return ColumnType::Binary;
    return ColumnType::Text;
}

// Decides a column's type from the store filled while reading. A Text store becomes Binary when
// allBinary() holds, and a store of only NULLs (Empty) falls back to Text.
ColumnType inferredType(const ColumnStore& store)
{
    switch (store.kind()) {
    case ColumnStore::Kind::Integer:
        return ColumnType::Integer;
    case ColumnStore::Kind::Real:
        return ColumnType::Double;
    case ColumnStore::Kind::Text:
        if (store.allBinary())
            return ColumnType::Binary;
        return ColumnType::Text;
    case ColumnStore::Kind::Empty:
        break;
    }
    return ColumnType::Text;
}

// The same for the one cell of a single row.
ColumnType inferredType(ColumnStore::Kind kind, bool binary)
{
    switch (kind) {
    case ColumnStore::Kind::Integer:
        return ColumnType::Integer;
    case ColumnStore::Kind::Real:
        return ColumnType::Double;
    case ColumnStore::Kind::Text:
        return binary ? ColumnType::Binary : ColumnType::Text;
    // A NULL cell gives Text, like a store of only NULLs.
    case ColumnStore::Kind::Empty:
        break;
    }
    return ColumnType::Text;
}

// The columns of a result: those of its statement, with the types that its values decided
// where the statement tells none (`typeOf(i)`). Shared with the other results whose values
// decided alike.
template <typename TypeOf>
std::shared_ptr<const ColumnList> typedByValues(const StatementColumns& columns, const TypeOf& typeOf)
{
    // Only the value-typed columns are compared. With an empty fromValues every candidate matches,
    // so the statement's shared list is returned unchanged.
    const auto typesMatch = [&](const ColumnList& candidate) {
        for (const int i : columns.fromValues) {
            if (candidate[std::size_t(i)].type != typeOf(std::size_t(i)))
                return false;
        }
        return true;
    };
    if (typesMatch(*columns.shared))
        return columns.shared;
    // `inferred` caches the last typed copy, so that results in a row with the same value types
    // (count(*) giving integers each time) share one ColumnList and do not copy names and slots
    // again.
    if (columns.inferred && typesMatch(*columns.inferred))
        return columns.inferred;
    // The copy keeps the names and their index, and only types change. It replaces the previous
    // cache, so results that alternate between two typings make a new copy each time.
    auto typed = std::make_shared<ColumnList>(*columns.shared);
    for (const int i : columns.fromValues)
        typed->setType(std::size_t(i), typeOf(std::size_t(i)));
    columns.inferred = typed;
    return typed;
}

} // namespace

StatementColumns ResultReader::describe(sqlite3_stmt* stmt, const std::vector<ColumnHint>& hints)
{
    const int count = sqlite3_column_count(stmt);
    StatementColumns described;
    described.columns.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Column& column = described.columns[std::size_t(i)];
        column.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        auto declared = declaredType(sqlite3_column_decltype(stmt, i));
        // Hints cover the first columns in order. A column past them, or hinted FromValues, is
        // left to its values, and a hint never overrides a declared type.
        const ColumnHint hint = std::size_t(i) < hints.size() ? hints[std::size_t(i)] : ColumnHint::FromValues;
        if (!declared && hint == ColumnHint::Date)
            declared = ColumnType::DateTime;
        else if (!declared && hint == ColumnHint::Text)
            declared = ColumnType::Text;
        // A value-typed column is Text until readRows sets its type. For `SELECT name, count(*)`
        // over a TEXT column, name is Text by its declaration and count(*) goes into fromValues.
        column.type = declared.value_or(ColumnType::Text);
        if (!declared)
            described.fromValues.push_back(i);
    }
    return described;
}

int ResultReader::read(sqlite3_stmt* stmt, const StatementColumns& columns, std::shared_ptr<ResultSet>& result)
{
    return readBlock(stmt, columns, result, std::numeric_limits<int>::max());
}

int ResultReader::read(sqlite3_stmt* stmt, const std::function<const StatementColumns&()>& columnsOf,
                       std::shared_ptr<ResultSet>& result)
{
    return readRows(stmt, columnsOf, result, std::numeric_limits<int>::max());
}

int ResultReader::readBlock(sqlite3_stmt* stmt, const StatementColumns& columns, std::shared_ptr<ResultSet>& result, int maxRows)
{
    return readRows(stmt, [&columns]() -> const StatementColumns& { return columns; }, result, maxRows);
}

// Lays out the row as `count` cells followed by the text bytes. A text cell keeps an offset into
// that area, not a pointer, so its bytes stay reachable after the block is reallocated below.
void ResultReader::readFirstRow(sqlite3_stmt* stmt, ResultSet& set)
{
    using Cell = ResultSet::RowCell;
    // The texts go after the cells, copied as they come: SQLite keeps them only until the
    // next step. The block starts with room for the few short texts of a usual row.
    constexpr std::size_t kTextRoom = 16;
    const std::size_t count = set.m_columns->size();
    std::size_t blocks = count + kTextRoom;
    std::unique_ptr<Cell[]> row(new Cell[blocks]);
    std::size_t textBytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int column = int(i);
        const int type = sqlite3_column_type(stmt, column);
        if (type == SQLITE_NULL) {
            row[i].kind = ColumnStore::Kind::Empty;
            row[i].binary = false;
            continue;
        }
        if (type == SQLITE_INTEGER) {
            row[i].kind = ColumnStore::Kind::Integer;
            row[i].binary = false;
            row[i].integer = sqlite3_column_int64(stmt, column);
            continue;
        }
        if (type == SQLITE_FLOAT) {
            row[i].kind = ColumnStore::Kind::Real;
            row[i].binary = false;
            row[i].real = sqlite3_column_double(stmt, column);
            continue;
        }
        const bool binary = type == SQLITE_BLOB;
        const void* bytes = binary ? sqlite3_column_blob(stmt, column) : sqlite3_column_text(stmt, column);
        // sqlite3_column_bytes comes after the text or blob accessor, so the count matches the
        // form just fetched.
        const auto length = std::size_t(sqlite3_column_bytes(stmt, column));
        // The cells for the fixed part plus all text bytes so far, rounded up to whole cells. With
        // 16-byte cells, 3 columns, 40 bytes stored and a 30-byte text, this gives 3 + (40 + 30 +
        // 15) / 16 = 3 + 5 = 8.
        const std::size_t needed = count + (textBytes + length + sizeof(Cell) - 1) / sizeof(Cell);
        if (needed > blocks) {
            // Doubling spreads the cost of growth over many texts. The copy takes the cells and
            // every text byte written so far, and the offsets stay valid because they are relative
            // to the text area.
            const std::size_t grown = std::max(needed, 2 * blocks);
            std::unique_ptr<Cell[]> larger(new Cell[grown]);
            std::memcpy(larger.get(), row.get(), count * sizeof(Cell) + textBytes);
            row = std::move(larger);
            blocks = grown;
        }
        Cell& cell = row[i];
        cell.kind = ColumnStore::Kind::Text;
        cell.binary = binary;
        cell.length = std::uint32_t(length);
        cell.offset = textBytes;
        // A zero length skips the copy, since SQLite may give a null pointer for an empty blob.
        if (length)
            std::memcpy(reinterpret_cast<char*>(row.get() + count) + textBytes, bytes, length);
        textBytes += length;
    }
    // m_stores stays empty while m_row holds the row. m_rowBlocks records the block size, which
    // copies and memoryUsage rely on.
    set.m_row = std::move(row);
    set.m_rowBlocks = blocks;
    set.m_rowCount = 1;
}

void ResultReader::appendRow(sqlite3_stmt* stmt, ColumnStore* stores, int count)
{
    for (int i = 0; i < count; ++i) {
        ColumnStore& store = stores[i];
        // Any type but the four value types, that is SQLITE_NULL, is stored as a null.
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            store.appendInteger(sqlite3_column_int64(stmt, i));
            break;
        case SQLITE_FLOAT:
            store.appendReal(sqlite3_column_double(stmt, i));
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            store.appendText(text, std::size_t(sqlite3_column_bytes(stmt, i)));
            break;
        }
        case SQLITE_BLOB: {
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, i));
            // Blobs share the text storage but are flagged binary, so the column can be inferred
            // as Binary afterwards.
            store.appendText(blob, std::size_t(sqlite3_column_bytes(stmt, i)), true);
            break;
        }
        default:
            store.appendNull();
        }
    }
}

template <typename ColumnsOf>
int ResultReader::readRows(sqlite3_stmt* stmt, const ColumnsOf& columnsOf, std::shared_ptr<ResultSet>& result, int maxRows)
{
    // A maxRows of zero or less steps nothing and yields an empty result with SQLITE_DONE.
    int rc = maxRows > 0 ? sqlite3_step(stmt) : SQLITE_DONE;
    // An error on the first step leaves no result: the caller's previous set is dropped.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        result.reset();
        return rc;
    }
    // Asked only after a successful step, so the columns reflect the statement as SQLite may have
    // prepared it again.
    const StatementColumns& columns = columnsOf();
    // Built once per StatementColumns and reused by every later result of it, which is why
    // `shared` is mutable.
    if (!columns.shared)
        columns.shared = std::make_shared<const ColumnList>(columns.columns);
    result = std::make_shared<ResultSet>(columns.shared, ResultSet::Unfilled{});
    ResultSet& set = *result;
    const int count = int(columns.columns.size());
    int rows = 0;
    // The first row is kept as a single row until a second one comes: most results of one
    // row (an item's detail) then need no column stores at all.
    if (rc == SQLITE_ROW) {
        readFirstRow(stmt, set);
        // With maxRows 1 the statement is not stepped again, so SQLITE_ROW comes back even when
        // this was its last row.
        if (++rows < maxRows)
            rc = sqlite3_step(stmt);
    }
    if (rc == SQLITE_ROW && rows < maxRows) {
        set.toStores(); // a second row: the first one goes to the column stores too
        ColumnStore* stores = set.m_stores.data();
        while (rc == SQLITE_ROW) {
            appendRow(stmt, stores, count);
            if (++rows >= maxRows)
                break; // the block is full: SQLITE_ROW, rows may be left
            rc = sqlite3_step(stmt);
        }
    }
    // An error after some rows discards the rows already read as well.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        result.reset();
        return rc;
    }
    set.m_rowCount = rows;
    // The value types come from the lone row's cells, from nothing (with no rows, value-typed
    // columns stay Text), or from the column stores.
    if (set.m_row) {
        const ResultSet::RowCell* cells = set.m_row.get();
        set.m_columns = typedByValues(columns, [cells](std::size_t i) { return inferredType(cells[i].kind, cells[i].binary); });
    } else if (rows == 0) {
        set.m_columns = typedByValues(columns, [](std::size_t) { return ColumnType::Text; });
    } else {
        const ColumnStore* stores = set.m_stores.data();
        set.m_columns = typedByValues(columns, [stores](std::size_t i) { return inferredType(stores[i]); });
    }
    return rc;
}

} // namespace dbengine
