/*
 * The slow paths of ColumnStore's appends: a value of another kind either takes the column's kind
 * (an integer into Real, a number into Text as its decimal text) or first widens the column
 * through widenTo, which rewrites every earlier row. cellText gives a numeric cell the text it
 * becomes on widening.
 */
#include "dbengine/ColumnStore.h"

#include <bit>
#include <cstdio>

namespace dbengine {

void ColumnStore::appendNullElsewhere()
{
    switch (m_kind) {
    case Kind::Empty:
        break;
    case Kind::Integer:
    case Kind::Real:
        m_words.push_back(0);
        break;
    case Kind::Text:
        // A null text cell still takes a slot of zero bytes, so texts stay indexed by row.
        m_texts.append(nullptr, 0);
        break;
    }
    pushNullBit(true);
}

void ColumnStore::appendIntegerElsewhere(std::int64_t value)
{
    if (m_kind == Kind::Real) {
        appendReal(double(value));
        return;
    }
    if (m_kind == Kind::Text) {
        const std::string text = std::to_string(value);
        appendText(text.data(), text.size());
        return;
    }
    widenTo(Kind::Integer);
    m_words.push_back(std::uint64_t(value));
    pushNullBit(false);
    // A number is not a binary value, so allBinary no longer holds.
    m_allBinary = false;
}

void ColumnStore::appendRealElsewhere(double value)
{
    if (m_kind == Kind::Text) {
        char buffer[32];
        // "%.15g" keeps 15 significant digits, so 0.1 is written "0.1" rather than its full binary
        // expansion.
        const int length = std::snprintf(buffer, sizeof buffer, "%.15g", value);
        appendText(buffer, std::size_t(length));
        return;
    }
    widenTo(Kind::Real);
    m_words.push_back(std::bit_cast<std::uint64_t>(value));
    pushNullBit(false);
    m_allBinary = false;
}

std::string ColumnStore::cellText(std::size_t row) const
{
    if (isNull(row))
        return {};
    if (m_kind == Kind::Integer)
        return std::to_string(std::int64_t(m_words[row]));
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.15g", real(row));
    return std::string(buffer, std::size_t(length));
}

void ColumnStore::widenTo(Kind kind)
{
    if (kind <= m_kind)
        return;
    if (kind == Kind::Text) {
        for (std::size_t row = 0; row < m_rows; ++row) {
            // Rows of an Empty column are all null; they get empty texts and stay null by their
            // bits.
            const std::string text = m_kind == Kind::Empty ? std::string() : cellText(row);
            m_texts.append(text.data(), text.size());
        }
        m_words.clear();
    } else if (m_kind == Kind::Empty) {
        for (std::size_t row = 0; row < m_rows; ++row)
            m_words.push_back(0);
    } else { // Integer -> Real
        // Each stored int64 is replaced by the bits of its double, for example 3 by the bits of
        // 3.0.
        for (std::size_t row = 0; row < m_rows; ++row)
            m_words[row] = std::bit_cast<std::uint64_t>(double(std::int64_t(m_words[row])));
    }
    m_kind = kind;
}

std::size_t ColumnStore::memoryUsage() const
{
    return m_nulls.memoryUsage() + m_words.memoryUsage() + m_texts.memoryUsage();
}

} // namespace dbengine
