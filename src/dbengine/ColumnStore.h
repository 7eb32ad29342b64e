#pragma once

#include "dbengine/ChunkedArray.h"
#include "dbengine/TextArena.h"

#include <bit>
#include <cstdint>
#include <string>

namespace dbengine {

// The cells of one result column, kept compactly: numbers as 8-byte words, texts as UTF-8
// bytes end to end, NULLs as one bit each. A column starts with no kind and takes the kind
// of its first value; a later value of a wider kind widens it (integer -> floating ->
// text), so a column of mixed values still answers each cell.
class ColumnStore {
public:
    enum class Kind : std::uint8_t { Empty, Integer, Real, Text };

    // Made with the members' own starting values only: a result makes one per column, and
    // zeroing the whole store first (a vector's value-initialization) would cost as much.
    ColumnStore() noexcept {}

    Kind kind() const { return m_kind; }
    bool isNull(std::size_t row) const { return (m_nulls[row / 64] >> (row % 64)) & 1u; }
    std::size_t size() const { return m_rows; }

    void appendNull()
    {
        // A column with no value yet (most of a one-row detail's) only counts the row.
        if (m_kind == Kind::Empty) {
            pushNullBit(true);
            return;
        }
        appendNullElsewhere();
    }
    void appendInteger(std::int64_t value)
    {
        if (m_kind != Kind::Integer) {
            appendIntegerElsewhere(value);
            return;
        }
        m_words.push_back(std::uint64_t(value));
        pushNullBit(false);
    }
    void appendReal(double value)
    {
        if (m_kind != Kind::Real) {
            appendRealElsewhere(value);
            return;
        }
        m_words.push_back(std::bit_cast<std::uint64_t>(value));
        pushNullBit(false);
    }
    void appendText(const char* text, std::size_t length, bool binary = false)
    {
        if (m_kind != Kind::Text) {
            if (m_kind == Kind::Empty && m_rows == 0)
                m_kind = Kind::Text; // nothing to widen: a one-row result's usual first text
            else
                widenTo(Kind::Text);
        }
        m_texts.append(text, length);
        pushNullBit(false);
        m_allBinary = m_allBinary && binary;
    }

    std::int64_t integer(std::size_t row) const
    {
        return m_kind == Kind::Real ? std::int64_t(real(row)) : std::int64_t(m_words[row]);
    }
    double real(std::size_t row) const
    {
        return m_kind == Kind::Integer ? double(std::int64_t(m_words[row])) : std::bit_cast<double>(m_words[row]);
    }
    // The bytes of a Text cell (UTF-8, or the raw bytes of a binary value) and their number.
    const char* text(std::size_t row, std::size_t& length) const { return m_texts.text(row, length); }

    // True while every non-null cell was given as a binary value.
    bool allBinary() const { return m_allBinary && m_kind == Kind::Text; }

    std::size_t memoryUsage() const;

private:
    void pushNullBit(bool null)
    {
        if (m_rows % 64 == 0)
            m_nulls.push_back(0);
        if (null)
            m_nulls[m_rows / 64] |= std::uint64_t(1) << (m_rows % 64);
        ++m_rows;
    }
    void appendNullElsewhere();
    // A number into a column of another kind: it takes the column's kind, or widens it.
    void appendIntegerElsewhere(std::int64_t value);
    void appendRealElsewhere(double value);
    void widenTo(Kind kind);
    std::string cellText(std::size_t row) const;

    Kind m_kind = Kind::Empty;
    bool m_allBinary = true;
    std::size_t m_rows = 0;
    ChunkedArray<std::uint64_t> m_nulls; // one bit per row
    ChunkedArray<std::uint64_t> m_words; // Integer: int64, Real: the double's bits
    TextArena m_texts;                   // Text
};

} // namespace dbengine
