/*
 * Implements the name index of a result's columns and the storage of its cells. ColumnList hashes
 * ASCII names with their letters folded into an open-addressing table, and keeps other names aside
 * for Qt's case-insensitive comparison, so indexOf() mostly costs one hash and a short probe. A
 * ResultSet holds either one block for a single row, filled by ResultReader, or one ColumnStore
 * per column. toStores() moves from the first form to the second, and the append methods call it
 * first when needed. value() and raw() read either form, and value() converts the stored kind by
 * the column's type.
 */
#include "dbengine/ResultSet.h"

#include "dbengine/IsoDate.h"
#include "dbengine/VariantKind.h"

#include <QDateTime>
#include <cstring>

namespace dbengine {

namespace {

// Whether two names of the same length are the same without regard to case: ASCII letters
// are folded where they stand, and a name with any other character is compared by Qt's
// rule (the forms read every field by name, on every row).
bool sameName(const QString& a, const QString& b)
{
    // Callers check the lengths first, since the loop reads `b` by the size of `a`.
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t p = x[i].unicode();
        const char16_t q = y[i].unicode();
        if (p == q && p < 0x80)
            continue;
        // Once either character is past ASCII, the whole names are compared by Qt's rule, because
        // folding there is no single bit.
        if (p >= 0x80 || q >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        // Setting bit 0x20 maps A-Z onto a-z but also pairs other characters, so the folded value
        // must be a letter too. '[' (0x5B) and '{' (0x7B) both fold to 0x7B, which is above 'z',
        // so they differ.
        if ((p | 0x20) != (q | 0x20) || (p | 0x20) < u'a' || (p | 0x20) > u'z')
            return false;
    }
    return true;
}

// The hash of a name with its ASCII letters folded (other ASCII characters may share their
// folded values: the names are compared anyway), four characters at a time; `beyond` tells
// a character past ASCII.
std::uint32_t foldedHash(const QString& name, bool& beyond)
{
    // kFold sets bit 0x20 in each of a word's four 16-bit characters, so 'A' and 'a' hash alike.
    constexpr std::uint64_t kFold = 0x0020002000200020u;
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    const auto* chars = reinterpret_cast<const char16_t*>(name.constData());
    const auto size = std::size_t(name.size());
    // Missing tail characters pad as zero and fold to 0x20 like a space. "a" and "a " build the
    // same word, and only this length seed (1 against 2) sets them apart.
    std::uint64_t hash = size;
    std::uint64_t all = 0;
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        std::uint64_t word;
        std::memcpy(&word, chars + i, sizeof word);
        all |= word;
        hash = (hash ^ (word | kFold)) * kMultiplier;
    }
    // The last one to three characters are packed low first into a zero-padded word.
    if (i < size) {
        std::uint64_t word = 0;
        for (std::size_t k = 0; i + k < size; ++k)
            word |= std::uint64_t(chars[i + k]) << (16 * k);
        all |= word;
        hash = (hash ^ (word | kFold)) * kMultiplier;
    }
    // The mask has 0xFF80 in each 16-bit lane, so any bit set there means some character is 0x80
    // or above.
    beyond = (all & 0xFF80FF80FF80FF80u) != 0;
    // The high half is kept because the multiplications carry every input bit upward into it.
    return std::uint32_t(hash >> 32);
}

// The first of `candidates` (column indexes in order) below `before` that has the name.
int firstByQtRule(const std::vector<Column>& columns, const std::vector<int>& candidates, const QString& name,
                  int before)
{
    // Candidates are ascending, so the scan stops at the first index at or past `before`.
    for (const int i : candidates) {
        if (i >= before)
            break;
        const QString& candidate = columns[std::size_t(i)].name;
        if (candidate.size() == name.size() && sameName(candidate, name))
            return i;
    }
    return -1;
}

} // namespace

ColumnList::ColumnList(std::vector<Column> columns)
    : m_columns(std::move(columns))
{
    // Capacity is a power of two, so `mask` works, and at least twice the column count, so at
    // least half the slots stay empty and every probe ends. Five columns give 16 slots; none gives
    // 8.
    std::size_t capacity = 8;
    while (capacity < 2 * m_columns.size())
        capacity *= 2;
    m_slots.assign(capacity, Slot{0, -1});
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        bool beyond = false;
        const std::uint32_t hash = foldedHash(m_columns[i].name, beyond);
        // A name with a non-ASCII character gets no slot; lookups compare it by Qt's rule instead.
        if (beyond) {
            m_beyondAscii.push_back(int(i));
            continue;
        }
        std::size_t slot = hash & mask;
        // Linear probing with columns inserted in order: a later column with the same hash lies
        // further along the same probe path, so a lookup meets the earlier column first.
        while (m_slots[slot].column >= 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = Slot{hash, std::int32_t(i)};
    }
}

int ColumnList::indexOf(const QString& name) const
{
    bool beyond = false;
    const std::uint32_t hash = foldedHash(name, beyond);
    const int count = int(m_columns.size());
    // A non-ASCII name is compared with every column, ASCII ones too, since Qt's rule may match
    // either.
    if (beyond) { // only Qt's rule tells which names it matches
        for (int i = 0; i < count; ++i) {
            const QString& candidate = m_columns[std::size_t(i)].name;
            if (candidate.size() == name.size() && sameName(candidate, name))
                return i;
        }
        return -1;
    }
    int found = -1;
    const std::size_t mask = m_slots.size() - 1;
    // The probe ends at the first empty slot, and the stored hash filters most candidates before
    // any string comparison.
    for (std::size_t slot = hash & mask; m_slots[slot].column >= 0; slot = (slot + 1) & mask) {
        if (m_slots[slot].hash != hash)
            continue;
        const QString& candidate = m_columns[std::size_t(m_slots[slot].column)].name;
        if (candidate.size() != name.size())
            continue;
        // An exact match by memcmp is cheaper than sameName and is tried first.
        const bool exact = std::memcmp(candidate.constData(), name.constData(), std::size_t(name.size()) * sizeof(QChar)) == 0;
        if (exact || sameName(candidate, name)) {
            found = m_slots[slot].column;
            break;
        }
    }
    // A name beyond ASCII may still match an ASCII one by Qt's rule (the Kelvin sign folds
    // to k): the first column wins.
    if (!m_beyondAscii.empty()) {
        // Only non-ASCII columns before the one found can win; with no match, all of them are
        // searched.
        const int earlier = firstByQtRule(m_columns, m_beyondAscii, name, found < 0 ? count : found);
        if (earlier >= 0)
            return earlier;
    }
    return found;
}

ResultSet::ResultSet(std::vector<Column> columns)
    : ResultSet(std::make_shared<const ColumnList>(std::move(columns)))
{
}

ResultSet::ResultSet(std::shared_ptr<const ColumnList> columns)
    : m_columns(std::move(columns)), m_stores(m_columns->size())
{
}

ResultSet::ResultSet(std::shared_ptr<const ColumnList> columns, Unfilled)
    : m_columns(std::move(columns))
{
}

// The single-row block holds its texts too, so copying m_rowBlocks cells copies the whole row; the
// ColumnList stays shared.
ResultSet::ResultSet(const ResultSet& other)
    : m_columns(other.m_columns), m_stores(other.m_stores), m_rowBlocks(other.m_rowBlocks), m_rowCount(other.m_rowCount)
{
    if (other.m_row) {
        m_row.reset(new RowCell[m_rowBlocks]);
        std::memcpy(m_row.get(), other.m_row.get(), m_rowBlocks * sizeof(RowCell));
    }
}

ResultSet& ResultSet::operator=(const ResultSet& other)
{
    // Copies into a temporary and moves it in through the defaulted move assignment.
    if (this != &other)
        *this = ResultSet(other);
    return *this;
}

// Each cell of the lone row becomes the first value of its column's store; with no row, every
// store is left empty. m_rowCount is not touched, so a single-row result keeps its count of 1.
void ResultSet::toStores()
{
    std::vector<ColumnStore> stores(m_columns->size());
    if (m_row) {
        for (std::size_t i = 0; i < stores.size(); ++i) {
            const RowCell& cell = m_row[i];
            ColumnStore& store = stores[i];
            switch (cell.kind) {
            case ColumnStore::Kind::Empty: store.appendNull(); break;
            case ColumnStore::Kind::Integer: store.appendInteger(cell.integer); break;
            case ColumnStore::Kind::Real: store.appendReal(cell.real); break;
            case ColumnStore::Kind::Text: {
                // rowCell resolves the offset into the block, so m_row must still be held here; it
                // is released only after the stores have copied the bytes.
                const RawCell raw = rowCell(i);
                store.appendText(raw.text, std::size_t(raw.length), cell.binary);
                break;
            }
            }
        }
    }
    m_stores = std::move(stores);
    m_row.reset();
    m_rowBlocks = 0;
}

int ResultSet::columnIndex(const QString& name) const
{
    return m_columns->indexOf(name);
}

bool ResultSet::isNull(int row, int column) const
{
    // A single-row result ignores `row`, since only row 0 exists.
    if (m_row)
        return m_row[std::size_t(column)].kind == ColumnStore::Kind::Empty;
    return m_stores[std::size_t(column)].isNull(std::size_t(row));
}

QVariant ResultSet::value(int row, int column) const
{
    const RawCell cell = raw(row, column);
    const ColumnType type = (*m_columns)[std::size_t(column)].type;
    // Converts by stored kind and column type. An integer 3 comes back as 3.0 in a Decimal or
    // Double column and as "3" in a Text column; any other column gives qlonglong.
    switch (cell.kind) {
    case RawCell::Kind::Null:
        return {};
    case RawCell::Kind::Integer:
        if (type == ColumnType::Decimal || type == ColumnType::Double)
            return double(cell.integer);
        if (type == ColumnType::Text)
            return QString::number(cell.integer);
        return qlonglong(cell.integer);
    case RawCell::Kind::Real:
        if (type == ColumnType::Text)
            return QString::number(cell.real, 'g', 15);
        return cell.real;
    case RawCell::Kind::Text:
        break;
    }
    if (type == ColumnType::Binary)
        return QByteArray(cell.text, cell.length);
    if (type == ColumnType::DateTime) {
        // Text that parseIsoDate does not accept falls through and comes back as a string.
        if (const auto date = parseIsoDate(cell.text, cell.length))
            return *date;
    }
    return QString::fromUtf8(cell.text, cell.length);
}

void ResultSet::appendRow(std::vector<QVariant> cells)
{
    // One store per column exists only after toStores or the shared-columns constructor, so a
    // reader-built result of one or no rows is converted first.
    if (m_stores.size() != m_columns->size())
        toStores();
    for (std::size_t i = 0; i < m_stores.size(); ++i) {
        ColumnStore& store = m_stores[i];
        // Missing trailing cells become nulls, and extra cells are ignored.
        const QVariant& cell = i < cells.size() ? cells[i] : QVariant();
        if (cell.isNull()) {
            store.appendNull();
            continue;
        }
        // The order of the tests matters: integers before floats, and dates and bytes before the
        // general string case.
        if (isIntegerValue(cell)) {
            store.appendInteger(cell.toLongLong());
        } else if (isFloatingValue(cell)) {
            store.appendReal(cell.toDouble());
        } else if (isDateValue(cell)) {
            // A date is stored as the text storedDate gives; value() parses it back only in a
            // DateTime column.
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
    if (m_stores.size() != m_columns->size())
        toStores();
    for (std::size_t i = 0; i < m_stores.size(); ++i) {
        ColumnStore& store = m_stores[i];
        const RawCell cell = i < cells.size() ? cells[i] : RawCell();
        switch (cell.kind) {
        case RawCell::Kind::Null: store.appendNull(); break;
        case RawCell::Kind::Integer: store.appendInteger(cell.integer); break;
        case RawCell::Kind::Real: store.appendReal(cell.real); break;
        case RawCell::Kind::Text:
            // Whether a text is binary comes from this result's column type, not from the result
            // the cell came from.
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
    // A single-row block counts at its full size, spare room for texts included.
    std::size_t bytes = m_rowBlocks * sizeof(RowCell);
    for (const ColumnStore& store : m_stores)
        bytes += store.memoryUsage();
    return bytes;
}

} // namespace dbengine
