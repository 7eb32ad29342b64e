#pragma once

#include "dbengine/BlockPool.h"
#include "dbengine/ChunkedArray.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dbengine {

// The texts of a result column, end to end in blocks that never move. Only where each text
// ends is kept (4 bytes a cell): a text starts where the one before it ended, or at the next
// block when it did not fit in the rest of that block. The first block is the arena's own
// few bytes, so a short text of a one-row result allocates nothing; past those it starts
// small and grows to full size.
class TextArena {
public:
    // The bytes of texts that the arena keeps in itself.
    static constexpr std::uint64_t kInline = 48;

    TextArena() : m_cursor(m_inline), m_room(kInline) {}
    TextArena(const TextArena& other);
    TextArena& operator=(const TextArena& other);
    TextArena(TextArena&& other) noexcept;
    TextArena& operator=(TextArena&& other) noexcept;
    // An arena that kept its texts in itself has nothing to free: a one-row result of many
    // columns ends with no call per column.
    ~TextArena()
    {
        if (!m_allocations.empty())
            freeAllocations();
    }

    std::size_t size() const { return m_ends.size(); }
    void append(const char* text, std::size_t length)
    {
        if (length > m_room) {
            appendElsewhere(text, length);
            return;
        }
        if (length)
            std::memcpy(m_cursor, text, length);
        m_cursor += length;
        m_room -= length;
        m_end += length;
        m_ends.push_back(std::uint32_t(m_end));
    }
    // The bytes of a text and their number, found at once: a report reads every cell of
    // results of many thousand rows.
    const char* text(std::size_t index, std::size_t& length) const
    {
        const std::uint64_t end = m_ends[index];
        const std::uint64_t start = startOf(index, end);
        length = std::size_t(end - start);
        if (start == end) // empty: there may be no block at this address
            return "";
        return m_slots.empty() ? m_inline + start : m_slots[start / kBlock] + start % kBlock;
    }
    const char* data(std::size_t index) const
    {
        std::size_t length = 0;
        return text(index, length);
    }
    std::size_t length(std::size_t index) const
    {
        const std::uint64_t end = m_ends[index];
        return std::size_t(end - startOf(index, end));
    }
    std::size_t memoryUsage() const;

private:
    static constexpr std::uint64_t kBlock = BlockPool::kBytes;

    struct Allocation {
        char* bytes;
        std::uint64_t size;
    };

    void swap(TextArena& other) noexcept;
    void release();
    void freeAllocations();
    // A text that does not fit in what is left of the current block.
    void appendElsewhere(const char* text, std::size_t length);
    // Where the next text goes and how much of its block is left, from m_end.
    void placeCursor();
    // Where the text that ends at `end` starts.
    std::uint64_t startOf(std::size_t index, std::uint64_t end) const
    {
        const std::uint64_t previous = index == 0 ? 0 : m_ends[index - 1];
        const std::uint64_t offset = previous % kBlock;
        if (offset == 0 || end <= previous - offset + kBlock)
            return previous;
        return previous - offset + kBlock;
    }
    void addBlocks(std::uint64_t count);
    void growFirstBlock(std::uint64_t bytes);
    // The bytes of the first block: the arena's own until a block is allocated.
    std::uint64_t firstBlockSize() const { return m_allocations.empty() ? kInline : std::min(m_allocations.front().size, kBlock); }

    std::vector<Allocation> m_allocations;
    std::vector<char*> m_slots; // one per kBlock of the address space; none while the texts fit in m_inline
    ChunkedArray<std::uint32_t> m_ends;
    std::uint64_t m_end = 0; // where the next text may start
    char* m_cursor = nullptr; // the address of m_end, while its block is allocated
    std::size_t m_room = 0;   // the bytes from m_cursor to the end of its block
    char m_inline[kInline]; // the bytes past m_end are never read, and are left as they come
};

} // namespace dbengine
