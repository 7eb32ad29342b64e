/*
 * Presents an engine result set as a cursor over its visible rows. With no filter and no sort, the
 * visible rows are the source rows themselves. Otherwise applyView builds a list of source row
 * indexes, and every position is mapped through it with sourceRow. setFilter, setSort and requery
 * compile their text against the current source and then rebuild that list, which returns the
 * cursor to the first row. Most calls first check that a source is present and raise 3704 when it
 * is not; moves past either end raise 3021.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/RecordsetView.h"
#include "platform/error/RunTimeError.h"

#include <algorithm>

namespace ado {

namespace {

const QString kSource = QStringLiteral("ADODB.Recordset");

[[noreturn]] void itemNotFound()
{
    throw RunTimeError(3265, kSource,
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
}

} // namespace

Recordset::Recordset(dbengine::ResultSetPtr source)
    : m_source(std::move(source))
{
    applyView();
}

void Recordset::close()
{
    requireOpen();
    m_source.reset();
    m_rows.clear();
    m_current = 0;
}

void Recordset::applyView()
{
    // With neither filter nor sort the list is dropped, and recordCount and sourceRow read the
    // source directly.
    if (!m_filterTest && m_sortKeys.empty()) {
        m_rows.clear();
        m_allRows = true;
        m_current = 0;
        return;
    }
    std::vector<int> rows;
    rows.reserve(std::size_t(m_source->rowCount()));
    // Filtering walks the source rows in source order, so with no sort the list keeps that order.
    for (int row = 0; row < m_source->rowCount(); ++row) {
        if (!m_filterTest || m_filterTest(row))
            rows.push_back(row);
    }
    // The fast single-column sort may decline a column by returning false; the general stable sort
    // below then handles it, as it does for two or more keys.
    const bool oneKey = m_sortKeys.size() == 1
        && view::sortByOneKey(rows, *m_source, m_sortKeys.front().first, m_sortKeys.front().second);
    if (!m_sortKeys.empty() && !oneKey) {
        const dbengine::ResultSet& source = *m_source;
        const auto keys = m_sortKeys;
        // Keys are tried in order and the first that differs decides. With keys (A asc, B desc),
        // rows with equal A fall to B with its comparison turned. Rows equal on every key keep
        // their filtered order because the sort is stable.
        std::stable_sort(rows.begin(), rows.end(), [&source, &keys](int a, int b) {
            for (const auto& [column, descending] : keys) {
                const int c = view::compareCells(source.value(a, column), source.value(b, column));
                if (c != 0)
                    return descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    setVisibleRows(std::move(rows));
}

void Recordset::setFilter(const QString& expression)
{
    requireOpen();
    // The expression is compiled before anything is stored, so a bad one throws with the previous
    // filter and its text still in force.
    m_filterTest = expression.trimmed().isEmpty() ? nullptr : view::compileFilter(expression, *m_source);
    m_filter = expression;
    applyView();
}

void Recordset::setSort(const QString& order)
{
    requireOpen();
    m_sortKeys = view::compileSort(order, *m_source);
    m_sort = order;
    applyView();
}

void Recordset::requery()
{
    requireOpen();
    if (!m_requery)
        throw RunTimeError(3704, kSource, QStringLiteral("Operation is not allowed when the object is closed."));
    dbengine::ResultSetPtr rows = m_requery();
    if (!rows)
        throw RunTimeError(3704, kSource, QStringLiteral("Operation is not allowed when the object is closed."));
    m_source = std::move(rows);
    // The compiled filter and sort were bound to the old source object and its column positions,
    // so both are compiled again against the new rows.
    m_filterTest = m_filter.trimmed().isEmpty() ? nullptr : view::compileFilter(m_filter, *m_source);
    m_sortKeys = view::compileSort(m_sort, *m_source);
    applyView();
}

void Recordset::setVisibleRows(std::vector<int> rows)
{
    m_rows = std::move(rows);
    m_allRows = false;
    m_current = 0;
}

void Recordset::requireOpen() const
{
    if (!m_source)
        throw RunTimeError(3704, kSource, QStringLiteral("Operation is not allowed when the object is closed."));
}

bool Recordset::eof() const
{
    requireOpen();
    // A cursor equal to recordCount() is EOF; on an empty view the cursor at 0 is both EOF and
    // BOF.
    return m_current >= recordCount();
}

bool Recordset::bof() const
{
    requireOpen();
    return m_current < 0 || recordCount() == 0;
}

void Recordset::moveFirst()
{
    requireOpen();
    m_current = 0;
}

void Recordset::moveLast()
{
    requireOpen();
    // An empty view leaves the cursor at 0, which is EOF and BOF at once.
    m_current = recordCount() == 0 ? 0 : recordCount() - 1;
}

void Recordset::moveNext()
{
    if (eof())
        throw RunTimeError(3021, kSource, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    ++m_current;
}

void Recordset::movePrevious()
{
    requireOpen();
    // From the first row the cursor may step back to -1 (BOF); only a further step back fails.
    if (m_current < 0)
        throw RunTimeError(3021, kSource, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    --m_current;
}

int Recordset::absolutePosition() const
{
    requireOpen();
    return (m_current >= 0 && m_current < recordCount()) ? m_current + 1 : 0;
}

void Recordset::setAbsolutePosition(int position)
{
    requireOpen();
    // Position 0 or less lands on the first row and anything past the end lands on EOF: with 3
    // rows, 10 gives 3 (EOF) and 0 gives 0.
    m_current = qBound(0, position - 1, recordCount());
}

int Recordset::fieldCount() const
{
    // Unlike the other field calls, this answers 0 for a closed recordset instead of raising.
    return m_source ? m_source->columnCount() : 0;
}

void Recordset::requireField(int index) const
{
    requireOpen();
    if (index < 0 || index >= m_source->columnCount())
        itemNotFound();
}

QString Recordset::fieldName(int index) const
{
    requireField(index);
    return m_source->columns()[std::size_t(index)].name;
}

dbengine::ColumnType Recordset::fieldType(int index) const
{
    requireField(index);
    return m_source->columns()[std::size_t(index)].type;
}

int Recordset::fieldIndex(const QString& name) const
{
    requireOpen();
    return m_source->columnIndex(name);
}

QVariant Recordset::field(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        itemNotFound();
    return field(index);
}

QVariant Recordset::field(int index) const
{
    // The index is checked first, so a bad index raises 3265 even when there is no current row.
    requireField(index);
    if (eof() || bof())
        throw RunTimeError(3021, kSource, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_source->value(sourceRow(m_current), index);
}

QVariant Recordset::value(int row, int column) const
{
    requireField(column);
    // The row is checked against the visible rows, then mapped to its source row.
    if (row < 0 || row >= recordCount())
        throw RunTimeError(3021, kSource, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_source->value(sourceRow(row), column);
}

} // namespace ado
