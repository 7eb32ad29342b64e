#include "platform/ado/Recordset.h"

#include "platform/error/RunTimeError.h"

#include <numeric>

namespace ado {

namespace {

const QString kSource = QStringLiteral("ADODB.Recordset");

} // namespace

Recordset::Recordset(dbengine::ResultSetPtr source)
    : m_source(std::move(source))
{
    std::vector<int> rows(std::size_t(m_source->rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    setVisibleRows(std::move(rows));
}

void Recordset::setVisibleRows(std::vector<int> rows)
{
    m_rows = std::move(rows);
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
    m_current = qBound(0, position - 1, recordCount());
}

int Recordset::fieldCount() const
{
    return m_source ? m_source->columnCount() : 0;
}

QString Recordset::fieldName(int index) const
{
    requireOpen();
    return m_source->columns()[std::size_t(index)].name;
}

dbengine::ColumnType Recordset::fieldType(int index) const
{
    requireOpen();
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
        throw RunTimeError(3265, kSource,
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return field(index);
}

QVariant Recordset::field(int index) const
{
    if (eof() || bof())
        throw RunTimeError(3021, kSource, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_source->value(m_rows[std::size_t(m_current)], index);
}

QVariant Recordset::value(int row, int column) const
{
    return m_source->value(m_rows[std::size_t(row)], column);
}

} // namespace ado
