/*
 * Holds the arena's slow paths: copying, moving by swap, freeing, and placing a text that does not
 * fit the current block. Texts live in m_inline until a block is allocated; the first block then
 * grows from 256 bytes by doubling up to kBlock, and later blocks are kBlock each, several in one
 * allocation for a long text. m_slots maps each kBlock of the offset space to an address, which is
 * how offsets in m_ends become pointers. Every change of m_end is followed by placeCursor, so the
 * inline append sees the right cursor and room.
 */
#include "dbengine/TextArena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace dbengine {

namespace {

char* allocate(std::uint64_t bytes)
{
    // Only blocks of exactly BlockPool::kBytes come from the pool; freeAllocations makes the same
    // size test, so each Allocation must record the size it was allocated with.
    void* block = bytes == BlockPool::kBytes ? BlockPool::acquire() : std::malloc(bytes);
    if (!block)
        throw std::bad_alloc();
    return static_cast<char*>(block);
}

} // namespace

TextArena::TextArena(const TextArena& other)
{
    *this = other;
}

TextArena& TextArena::operator=(const TextArena& other)
{
    if (this == &other)
        return *this;
    // The copy lays its texts out anew through append rather than sharing or copying blocks.
    release();
    for (std::size_t i = 0; i < other.m_ends.size(); ++i)
        append(other.data(i), other.length(i));
    return *this;
}

TextArena::TextArena(TextArena&& other) noexcept
{
    swap(other);
}

TextArena& TextArena::operator=(TextArena&& other) noexcept
{
    // The moved-from arena takes this one's old texts and frees them with its own destruction.
    swap(other);
    return *this;
}


void TextArena::swap(TextArena& other) noexcept
{
    // Only the bytes of texts kept inline go across: the rest of either array holds none.
    const std::size_t mine = m_slots.empty() ? std::size_t(m_end) : 0;
    const std::size_t theirs = other.m_slots.empty() ? std::size_t(other.m_end) : 0;
    char bytes[kInline];
    std::copy_n(m_inline, mine, bytes);
    std::copy_n(other.m_inline, theirs, m_inline);
    std::copy_n(bytes, mine, other.m_inline);
    std::swap(m_allocations, other.m_allocations);
    std::swap(m_slots, other.m_slots);
    std::swap(m_ends, other.m_ends);
    std::swap(m_end, other.m_end);
    placeCursor();
    other.placeCursor();
}

void TextArena::freeAllocations()
{
    for (const Allocation& allocation : m_allocations) {
        if (allocation.size == BlockPool::kBytes)
            BlockPool::release(allocation.bytes);
        else
            std::free(allocation.bytes);
    }
}

void TextArena::release()
{
    freeAllocations();
    m_allocations.clear();
    m_slots.clear();
    m_ends.clear();
    m_end = 0;
    placeCursor();
}

void TextArena::addBlocks(std::uint64_t count)
{
    // Offsets past the first block assume it spans a whole kBlock, so a small first block grows to
    // full size before any block follows it.
    if (m_slots.size() == 1 && m_allocations.front().size < kBlock)
        growFirstBlock(kBlock); // the first block is full size once others follow
    m_allocations.push_back({allocate(count * kBlock), count * kBlock});
    for (std::uint64_t i = 0; i < count; ++i)
        m_slots.push_back(m_allocations.back().bytes + i * kBlock);
}

void TextArena::growFirstBlock(std::uint64_t bytes)
{
    const std::uint64_t old = m_allocations.empty() ? 0 : m_allocations.front().size;
    // With old 256 and bytes 300 the size is max(300, 512, 256) = 512, capped at kBlock.
    const std::uint64_t size = std::min(kBlock, std::max({bytes, old * 2, std::uint64_t(256)}));
    char* block = allocate(size);
    if (old) {
        std::memcpy(block, m_allocations.front().bytes, m_end);
        // A first block that is still growing is always smaller than kBlock, so it came from
        // malloc, not the pool.
        std::free(m_allocations.front().bytes);
        m_allocations.front() = {block, size};
        m_slots.front() = block;
    } else {
        std::memcpy(block, m_inline, m_end);
        m_allocations.push_back({block, size});
        m_slots.push_back(block);
    }
}

void TextArena::appendElsewhere(const char* text, std::size_t length)
{
    std::uint64_t start = m_end;
    const std::uint64_t offset = start % kBlock;
    // A text that would cross a block boundary starts at the next one, the same rule startOf
    // applies when reading.
    if (offset != 0 && offset + length > kBlock)
        start += kBlock - offset; // to the next block
    const std::uint64_t end = start + length;
    // Ends are kept as 32-bit offsets, so no text may end past that range.
    if (end > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("result column too large");
    if (end <= kBlock) {
        if (end > firstBlockSize())
            growFirstBlock(end);
    } else {
        if (m_end == 0 && !m_slots.empty()) { // only empty texts so far: start afresh
            const auto ends = std::move(m_ends);
            release();
            m_ends = std::move(ends);
        }
        if (m_slots.empty() && m_end > 0)
            growFirstBlock(kBlock); // the texts kept inline go first, in a block of full size
        // Rounds up: a text ending two and a half blocks in needs three blocks.
        const std::uint64_t blocksNeeded = (end + kBlock - 1) / kBlock;
        if (blocksNeeded > m_slots.size()) {
            // A text longer than a block gets blocks of its own, side by side.
            const std::uint64_t firstNew = std::max<std::uint64_t>(m_slots.size(), start / kBlock);
            if (firstNew > m_slots.size())
                addBlocks(firstNew - m_slots.size());
            addBlocks(blocksNeeded - firstNew);
        }
    }
    if (length)
        std::memcpy(m_slots[start / kBlock] + start % kBlock, text, length);
    m_ends.push_back(std::uint32_t(end));
    m_end = end;
    placeCursor();
}

void TextArena::placeCursor()
{
    if (m_slots.empty()) { // the texts so far fit in m_inline
        m_cursor = m_inline + m_end;
        m_room = std::size_t(kInline - m_end);
        return;
    }
    const std::uint64_t block = m_end / kBlock;
    // With no block at m_end, room is 0, so the next non-empty append goes through
    // appendElsewhere.
    if (block >= m_slots.size()) {
        m_cursor = nullptr;
        m_room = 0;
        return;
    }
    const std::uint64_t size = block == 0 ? firstBlockSize() : kBlock;
    const std::uint64_t offset = m_end % kBlock;
    m_cursor = m_slots[block] + offset;
    // Room is also capped so that an inline append cannot push m_end past the 32-bit range.
    m_room = std::size_t(std::min<std::uint64_t>(size - offset, std::numeric_limits<std::uint32_t>::max() - m_end));
}

std::size_t TextArena::memoryUsage() const
{
    // Allocations count at their full size; the inline bytes are part of the object and are not
    // counted.
    std::size_t bytes = m_ends.memoryUsage() + m_slots.capacity() * sizeof(char*);
    for (const Allocation& allocation : m_allocations)
        bytes += std::size_t(allocation.size);
    return bytes;
}

} // namespace dbengine
