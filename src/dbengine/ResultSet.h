#pragma once

#include "dbengine/ColumnStore.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace dbengine {

class ResultReader;

enum class ColumnType { Integer, Decimal, Double, DateTime, Text, Binary };

struct Column {
    QString name; // as the SELECT gives it
    ColumnType type = ColumnType::Text;
};

// The columns of a result with an index of their names, made once and shared by every result
// of the same statement: the forms read each field by name, on every row of every result.
class ColumnList {
public:
    explicit ColumnList(std::vector<Column> columns);

    const std::vector<Column>& columns() const { return m_columns; }
    std::size_t size() const { return m_columns.size(); }
    const Column& operator[](std::size_t i) const { return m_columns[i]; }
    // Keeps the names, and so their index.
    void setType(std::size_t i, ColumnType type) { m_columns[i].type = type; }

    // The first column of that name without regard to case; -1 when none.
    int indexOf(const QString& name) const;

private:
    struct Slot {
        std::uint32_t hash;
        std::int32_t column; // -1: empty
    };

    std::vector<Column> m_columns;
    // Open addressing over the names of ASCII characters, hashed with their letters folded;
    // a column keeps the order of the columns before it of the same hash.
    std::vector<Slot> m_slots;
    std::vector<int> m_beyondAscii; // the others, in order: Qt's case rule compares them
};

// A cell as the result keeps it, read without building a QVariant: for code that reads
// every cell of a large result (the report writer). Text cells, dates among them, are the
// stored UTF-8 bytes; `text` stays valid as long as the result set.
struct RawCell {
    enum class Kind { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    const char* text = nullptr;
    qsizetype length = 0;
};

// The rows a command returned, read-only once built. Cells come back as QVariant: a null
// QVariant for NULL, qlonglong, double, QDateTime or QString by the column's type
// (QByteArray for Binary). Cells are kept column by column in compact form (a result of a
// single row, in one block) and turned into QVariant only when asked for, so a large result
// costs little more than its data.
class ResultSet {
public:
    explicit ResultSet(std::vector<Column> columns);
    // Columns that other results of the same statement share.
    explicit ResultSet(std::shared_ptr<const ColumnList> columns);
    // For the reader only: neither stores nor a row yet.
    class Unfilled {
        friend class ResultReader;
        Unfilled() = default;
    };
    ResultSet(std::shared_ptr<const ColumnList> columns, Unfilled);
    ResultSet(const ResultSet& other);
    ResultSet& operator=(const ResultSet& other);
    ResultSet(ResultSet&&) noexcept = default;
    ResultSet& operator=(ResultSet&&) noexcept = default;
    ~ResultSet() = default;

    const std::vector<Column>& columns() const { return m_columns->columns(); }
    int columnCount() const { return int(m_columns->size()); }
    int rowCount() const { return m_rowCount; }

    // The index of a column, names compared without regard to case; -1 when missing.
    int columnIndex(const QString& name) const;

    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const;
    RawCell raw(int row, int column) const
    {
        if (m_row)
            return rowCell(std::size_t(column));
        const ColumnStore& store = m_stores[std::size_t(column)];
        const auto r = std::size_t(row);
        RawCell cell;
        if (store.isNull(r))
            return cell;
        switch (store.kind()) {
        case ColumnStore::Kind::Empty:
            break;
        case ColumnStore::Kind::Integer:
            cell.kind = RawCell::Kind::Integer;
            cell.integer = store.integer(r);
            break;
        case ColumnStore::Kind::Real:
            cell.kind = RawCell::Kind::Real;
            cell.real = store.real(r);
            break;
        case ColumnStore::Kind::Text: {
            std::size_t length = 0;
            cell.kind = RawCell::Kind::Text;
            cell.text = store.text(r, length);
            cell.length = qsizetype(length);
            break;
        }
        }
        return cell;
    }

    // Building: whole rows of columnCount() cells.
    void appendRow(std::vector<QVariant> cells);
    // A row of cells as another result keeps them (see raw()), copied without a QVariant.
    void appendRawRow(const std::vector<RawCell>& cells);
    void reserve(int rows);

    // Bytes held by the cells (for the engine's own measurements).
    std::size_t memoryUsage() const;

private:
    friend class ResultReader;

    // A cell of a result of one row; a text's bytes follow the cells in the same block.
    struct RowCell {
        ColumnStore::Kind kind;
        bool binary;
        std::uint32_t length;
        union {
            std::int64_t integer;
            double real;
            std::uint64_t offset;
        };
    };

    RawCell rowCell(std::size_t column) const
    {
        const RowCell& cell = m_row[column];
        RawCell raw;
        switch (cell.kind) {
        case ColumnStore::Kind::Empty:
            break;
        case ColumnStore::Kind::Integer:
            raw.kind = RawCell::Kind::Integer;
            raw.integer = cell.integer;
            break;
        case ColumnStore::Kind::Real:
            raw.kind = RawCell::Kind::Real;
            raw.real = cell.real;
            break;
        case ColumnStore::Kind::Text:
            raw.kind = RawCell::Kind::Text;
            raw.text = reinterpret_cast<const char*>(m_row.get() + m_columns->size()) + cell.offset;
            raw.length = qsizetype(cell.length);
            break;
        }
        return raw;
    }
    // Turns a result kept as one row, or as nothing yet, into column stores.
    void toStores();

    std::shared_ptr<const ColumnList> m_columns; // never null
    // A result of many rows keeps them column by column; one of a single row (an item's
    // detail) keeps its cells in one block, without a store per column to set up and free.
    std::vector<ColumnStore> m_stores; // one per column, or none while m_row holds the row
    std::unique_ptr<RowCell[]> m_row;
    std::size_t m_rowBlocks = 0; // the RowCells of m_row, texts included
    int m_rowCount = 0;
};

using ResultSetPtr = std::shared_ptr<const ResultSet>;

} // namespace dbengine
