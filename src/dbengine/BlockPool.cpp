/*
 * Recycles blocks of kBytes through one process-wide list guarded by a mutex: acquire pops a kept
 * block or mallocs a new one, release keeps a block while fewer than kMaxKept wait and frees it
 * otherwise, and trim empties the list. Once kept() returns null at the program's end, every call
 * falls straight through to malloc and free.
 */
#include "dbengine/BlockPool.h"

#include "dbengine/UntilExit.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace dbengine {

namespace {

struct Kept {
    std::mutex mutex;
    std::vector<void*> blocks;

    // Runs at the program's end and frees every block still waiting for reuse.
    ~Kept()
    {
        for (void* block : blocks)
            std::free(block);
    }
};

// Null once the program's end freed the kept blocks: a result released later (one a global
// still held) frees its blocks.
Kept* kept()
{
    return UntilExit<Kept>::get();
}

} // namespace

void* BlockPool::acquire()
{
    if (Kept* pool = kept()) {
        std::lock_guard lock(pool->mutex);
        if (!pool->blocks.empty()) {
            void* block = pool->blocks.back();
            pool->blocks.pop_back();
            return block;
        }
    }
    void* block = std::malloc(kBytes);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void BlockPool::release(void* block)
{
    if (!block)
        return;
    if (Kept* pool = kept()) {
        std::lock_guard lock(pool->mutex);
        if (pool->blocks.size() < kMaxKept) {
            pool->blocks.push_back(block);
            return;
        }
    }
    std::free(block);
}

void BlockPool::trim()
{
    std::vector<void*> blocks;
    if (Kept* pool = kept()) {
        std::lock_guard lock(pool->mutex);
        // The list is swapped out under the lock and the blocks are freed after it, so other
        // threads wait only for the swap, not for each free.
        blocks.swap(pool->blocks);
    }
    for (void* block : blocks)
        std::free(block);
}

} // namespace dbengine
