#include "dbengine/ColumnStore.h"

#include "dbengine/IsoDate.h"

#include <bit>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace dbengine {

namespace {

bool looksLikeIsoDate(const char* text, std::size_t length)
{
    return (length == 10 || length == 19) && parseIsoDate(text, qsizetype(length)).has_value();
}

} // namespace

void ColumnStore::appendNull()
{
    m_nulls.push_back(true);
    switch (m_kind) {
    case Kind::Empty:
        break;
    case Kind::Integer:
    case Kind::Real:
        m_words.push_back(0);
        break;
    case Kind::Text:
        m_ends.push_back(std::uint32_t(m_bytes.size()));
        break;
    }
}

void ColumnStore::appendInteger(std::int64_t value)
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
    m_nulls.push_back(false);
    m_words.push_back(std::uint64_t(value));
    m_allIsoDates = false;
    m_allBinary = false;
}

void ColumnStore::appendReal(double value)
{
    if (m_kind == Kind::Text) {
        char buffer[32];
        const int length = std::snprintf(buffer, sizeof buffer, "%.15g", value);
        appendText(buffer, std::size_t(length));
        return;
    }
    widenTo(Kind::Real);
    m_nulls.push_back(false);
    m_words.push_back(std::bit_cast<std::uint64_t>(value));
    m_allIsoDates = false;
    m_allBinary = false;
}

void ColumnStore::appendText(const char* text, std::size_t length, bool binary)
{
    m_allBinary = m_allBinary && binary;
    widenTo(Kind::Text);
    if (m_bytes.size() + length > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("result column too large");
    m_nulls.push_back(false);
    m_bytes.append(text, length);
    m_ends.push_back(std::uint32_t(m_bytes.size()));
    if (m_allIsoDates)
        m_allIsoDates = looksLikeIsoDate(text, length);
}

std::int64_t ColumnStore::integer(std::size_t row) const
{
    return m_kind == Kind::Real ? std::int64_t(real(row)) : std::int64_t(m_words[row]);
}

double ColumnStore::real(std::size_t row) const
{
    return m_kind == Kind::Integer ? double(std::int64_t(m_words[row])) : std::bit_cast<double>(m_words[row]);
}

const char* ColumnStore::textData(std::size_t row) const
{
    return m_bytes.data() + (row == 0 ? 0 : m_ends[row - 1]);
}

std::size_t ColumnStore::textLength(std::size_t row) const
{
    return m_ends[row] - (row == 0 ? 0 : m_ends[row - 1]);
}

std::string ColumnStore::cellText(std::size_t row) const
{
    if (m_nulls[row])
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
    const std::size_t rows = m_nulls.size();
    if (kind == Kind::Text) {
        m_ends.reserve(rows);
        for (std::size_t row = 0; row < rows; ++row) {
            if (m_kind != Kind::Empty)
                m_bytes += cellText(row);
            m_ends.push_back(std::uint32_t(m_bytes.size()));
        }
        m_words = {};
    } else if (m_kind == Kind::Empty) {
        m_words.assign(rows, 0);
    } else { // Integer -> Real
        for (std::size_t row = 0; row < rows; ++row)
            m_words[row] = std::bit_cast<std::uint64_t>(double(std::int64_t(m_words[row])));
    }
    m_kind = kind;
}

void ColumnStore::reserve(std::size_t rows)
{
    m_nulls.reserve(rows);
}

void ColumnStore::shrink()
{
    m_nulls.shrink_to_fit();
    m_words.shrink_to_fit();
    m_bytes.shrink_to_fit();
    m_ends.shrink_to_fit();
}

std::size_t ColumnStore::memoryUsage() const
{
    return m_nulls.capacity() / 8 + m_words.capacity() * sizeof(std::uint64_t) + m_bytes.capacity()
        + m_ends.capacity() * sizeof(std::uint32_t);
}

} // namespace dbengine
