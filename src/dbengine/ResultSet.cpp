#include "dbengine/ResultSet.h"

#include "dbengine/IsoDate.h"
#include "dbengine/VariantKind.h"

#include <QDateTime>

namespace dbengine {

ResultSet::ResultSet(std::vector<Column> columns)
    : ResultSet(std::make_shared<const std::vector<Column>>(std::move(columns)))
{
}

ResultSet::ResultSet(std::shared_ptr<const std::vector<Column>> columns)
    : m_columns(std::move(columns)), m_stores(m_columns->size())
{
}

namespace {

// Whether two names of the same length are the same without regard to case: ASCII letters
// are folded where they stand, and a name with any other character is compared by Qt's
// rule (the forms read every field by name, on every row).
bool sameName(const QString& a, const QString& b)
{
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t p = x[i].unicode();
        const char16_t q = y[i].unicode();
        if (p == q && p < 0x80)
            continue;
        if (p >= 0x80 || q >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if ((p | 0x20) != (q | 0x20) || (p | 0x20) < u'a' || (p | 0x20) > u'z')
            return false;
    }
    return true;
}

} // namespace

int ResultSet::columnIndex(const QString& name) const
{
    // Folding case keeps a text's length: the lengths rule out most columns at once.
    for (int i = 0; i < columnCount(); ++i) {
        const QString& candidate = (*m_columns)[std::size_t(i)].name;
        if (candidate.size() == name.size() && sameName(candidate, name))
            return i;
    }
    return -1;
}

bool ResultSet::isNull(int row, int column) const
{
    return m_stores[std::size_t(column)].isNull(std::size_t(row));
}

QVariant ResultSet::value(int row, int column) const
{
    const ColumnStore& store = m_stores[std::size_t(column)];
    const auto r = std::size_t(row);
    if (store.isNull(r))
        return {};
    const ColumnType type = (*m_columns)[std::size_t(column)].type;
    switch (store.kind()) {
    case ColumnStore::Kind::Empty:
        return {};
    case ColumnStore::Kind::Integer:
        if (type == ColumnType::Decimal || type == ColumnType::Double)
            return store.real(r);
        if (type == ColumnType::Text)
            return QString::number(store.integer(r));
        return qlonglong(store.integer(r));
    case ColumnStore::Kind::Real:
        if (type == ColumnType::Text)
            return QString::number(store.real(r), 'g', 15);
        return store.real(r);
    case ColumnStore::Kind::Text:
        break;
    }
    std::size_t bytes = 0;
    const char* data = store.text(r, bytes);
    const auto length = qsizetype(bytes);
    if (type == ColumnType::Binary)
        return QByteArray(data, length);
    if (type == ColumnType::DateTime) {
        if (const auto date = parseIsoDate(data, length))
            return *date;
    }
    return QString::fromUtf8(data, length);
}

void ResultSet::appendRow(std::vector<QVariant> cells)
{
    for (std::size_t i = 0; i < m_stores.size(); ++i) {
        ColumnStore& store = m_stores[i];
        const QVariant& cell = i < cells.size() ? cells[i] : QVariant();
        if (cell.isNull()) {
            store.appendNull();
            continue;
        }
        if (isIntegerValue(cell)) {
            store.appendInteger(cell.toLongLong());
        } else if (isFloatingValue(cell)) {
            store.appendReal(cell.toDouble());
        } else if (isDateValue(cell)) {
            const QByteArray text = storedDate(cell.toDateTime(), false).toUtf8();
            store.appendText(text.constData(), std::size_t(text.size()));
        } else if (cell.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = cell.toByteArray();
            store.appendText(bytes.constData(), std::size_t(bytes.size()), true);
        } else {
            const QByteArray text = cell.toString().toUtf8();
            store.appendText(text.constData(), std::size_t(text.size()));
        }
    }
    ++m_rowCount;
}

void ResultSet::appendRawRow(const std::vector<RawCell>& cells)
{
    for (std::size_t i = 0; i < m_stores.size(); ++i) {
        ColumnStore& store = m_stores[i];
        const RawCell cell = i < cells.size() ? cells[i] : RawCell();
        switch (cell.kind) {
        case RawCell::Kind::Null: store.appendNull(); break;
        case RawCell::Kind::Integer: store.appendInteger(cell.integer); break;
        case RawCell::Kind::Real: store.appendReal(cell.real); break;
        case RawCell::Kind::Text:
            store.appendText(cell.text, std::size_t(cell.length), (*m_columns)[i].type == ColumnType::Binary);
            break;
        }
    }
    ++m_rowCount;
}

void ResultSet::reserve(int rows)
{
    Q_UNUSED(rows); // the cells grow by whole chunks, nothing to gain from knowing ahead
}

std::size_t ResultSet::memoryUsage() const
{
    std::size_t bytes = 0;
    for (const ColumnStore& store : m_stores)
        bytes += store.memoryUsage();
    return bytes;
}

} // namespace dbengine
