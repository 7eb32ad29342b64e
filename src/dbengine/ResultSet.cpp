#include "dbengine/ResultSet.h"

namespace dbengine {

ResultSet::ResultSet(std::vector<Column> columns)
    : m_columns(std::move(columns))
{
}

int ResultSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i) {
        if (m_columns[std::size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ResultSet::value(int row, int column) const
{
    return m_cells[std::size_t(row) * m_columns.size() + std::size_t(column)];
}

void ResultSet::appendRow(std::vector<QVariant> cells)
{
    for (auto& cell : cells)
        m_cells.push_back(std::move(cell));
    ++m_rowCount;
}

void ResultSet::reserve(int rows)
{
    m_cells.reserve(std::size_t(rows) * m_columns.size());
}

} // namespace dbengine
