#pragma once

#include "dbengine/ColumnStore.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace dbengine {

class ResultReader;

enum class ColumnType { Integer, Decimal, Double, DateTime, Text, Binary };

struct Column {
    QString name; // as the SELECT gives it
    ColumnType type = ColumnType::Text;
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
// (QByteArray for Binary). Cells are kept column by column in compact form and turned into
// QVariant only when asked for, so a large result costs little more than its data.
class ResultSet {
public:
    explicit ResultSet(std::vector<Column> columns);
    // Columns that other results of the same statement share.
    explicit ResultSet(std::shared_ptr<const std::vector<Column>> columns);

    const std::vector<Column>& columns() const { return *m_columns; }
    int columnCount() const { return int(m_columns->size()); }
    int rowCount() const { return m_rowCount; }

    // The index of a column, names compared without regard to case; -1 when missing.
    int columnIndex(const QString& name) const;

    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const;
    RawCell raw(int row, int column) const
    {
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

    std::shared_ptr<const std::vector<Column>> m_columns; // never null
    std::vector<ColumnStore> m_stores; // one per column
    int m_rowCount = 0;
};

using ResultSetPtr = std::shared_ptr<const ResultSet>;

} // namespace dbengine
