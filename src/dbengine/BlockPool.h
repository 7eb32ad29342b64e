#pragma once

#include <cstddef>

namespace dbengine {

// Blocks of one size for the cells of results, kept for reuse when a result is released:
// the next result is written into memory that is already mapped instead of pages the
// system must first hand out (and clear) again. At most kMaxKept blocks wait for reuse.
class BlockPool {
public:
    static constexpr std::size_t kBytes = 64 * 1024;
    static constexpr std::size_t kMaxKept = 512; // 32 MiB

    // A block of kBytes from malloc; throws std::bad_alloc.
    static void* acquire();
    // Takes back a block of kBytes that came from malloc.
    static void release(void* block);
    // Frees the blocks kept for reuse (the big lists are closed: their memory goes back).
    static void trim();
};

} // namespace dbengine
