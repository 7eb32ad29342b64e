#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace dbengine {

enum class ColumnType { Integer, Decimal, Double, DateTime, Text, Binary };

struct Column {
    QString name; // as the SELECT gives it
    ColumnType type = ColumnType::Text;
};

// The rows a command returned, read-only once built. Cells come back as QVariant: a null
// QVariant for NULL, qlonglong, double, QDateTime or QString by the column's type.
class ResultSet {
public:
    explicit ResultSet(std::vector<Column> columns);

    const std::vector<Column>& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_rowCount; }

    // The index of a column, names compared without regard to case; -1 when missing.
    int columnIndex(const QString& name) const;

    QVariant value(int row, int column) const;

    // Building: the engine appends whole rows of columnCount() cells.
    void appendRow(std::vector<QVariant> cells);
    void reserve(int rows);

private:
    std::vector<Column> m_columns;
    std::vector<QVariant> m_cells; // row after row
    int m_rowCount = 0;
};

using ResultSetPtr = std::shared_ptr<const ResultSet>;

} // namespace dbengine
