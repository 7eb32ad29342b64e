#include "dbengine/ResultReader.h"

#include <cstring>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace dbengine {

namespace {

// What a declared column type says; nullopt for an expression, whose values decide.
std::optional<ColumnType> declaredType(const char* declared)
{
    if (!declared || !*declared)
        return std::nullopt;
    const QByteArray type = QByteArray(declared).toUpper();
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

// The columns of a result: those of its statement, with the types that its values decided
// where the statement tells none. Shared with the other results whose values decided alike.
std::shared_ptr<const std::vector<Column>> typedByValues(const StatementColumns& columns, const ColumnStore* stores)
{
    const auto typesMatch = [&](const std::vector<Column>& candidate) {
        for (std::size_t i = 0; i < candidate.size(); ++i) {
            if (columns.fromValues[i] && candidate[i].type != inferredType(stores[i]))
                return false;
        }
        return true;
    };
    if (typesMatch(*columns.shared))
        return columns.shared;
    if (columns.inferred && typesMatch(*columns.inferred))
        return columns.inferred;
    auto typed = std::make_shared<std::vector<Column>>(columns.columns);
    for (std::size_t i = 0; i < typed->size(); ++i) {
        if (columns.fromValues[i])
            (*typed)[i].type = inferredType(stores[i]);
    }
    columns.inferred = typed;
    return typed;
}

} // namespace

StatementColumns ResultReader::describe(sqlite3_stmt* stmt, const std::vector<ColumnHint>& hints)
{
    const int count = sqlite3_column_count(stmt);
    StatementColumns described;
    described.columns.resize(std::size_t(count));
    described.fromValues.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Column& column = described.columns[std::size_t(i)];
        column.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        auto declared = declaredType(sqlite3_column_decltype(stmt, i));
        const ColumnHint hint = std::size_t(i) < hints.size() ? hints[std::size_t(i)] : ColumnHint::FromValues;
        if (!declared && hint == ColumnHint::Date)
            declared = ColumnType::DateTime;
        else if (!declared && hint == ColumnHint::Text)
            declared = ColumnType::Text;
        column.type = declared.value_or(ColumnType::Text);
        described.fromValues[std::size_t(i)] = !declared;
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

int ResultReader::readRows(sqlite3_stmt* stmt, const std::function<const StatementColumns&()>& columnsOf,
                           std::shared_ptr<ResultSet>& result, int maxRows)
{
    int rc = maxRows > 0 ? sqlite3_step(stmt) : SQLITE_DONE;
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        result.reset();
        return rc;
    }
    const StatementColumns& columns = columnsOf();
    if (!columns.shared)
        columns.shared = std::make_shared<const std::vector<Column>>(columns.columns);
    result = std::make_shared<ResultSet>(columns.shared);
    ResultSet& set = *result;
    const int count = int(columns.columns.size());
    ColumnStore* stores = set.m_stores.data();
    int rows = 0;
    while (rc == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) {
            ColumnStore& store = stores[i];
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
                store.appendText(blob, std::size_t(sqlite3_column_bytes(stmt, i)), true);
                break;
            }
            default:
                store.appendNull();
            }
        }
        if (++rows >= maxRows)
            break; // the block is full: SQLITE_ROW, rows may be left
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        result.reset();
        return rc;
    }
    set.m_rowCount = rows;
    set.m_columns = typedByValues(columns, stores);
    return rc;
}

} // namespace dbengine
