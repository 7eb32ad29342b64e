#include "dbengine/BlockPool.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace dbengine {

namespace {

struct Kept {
    std::mutex mutex;
    std::vector<void*> blocks;

    ~Kept()
    {
        for (void* block : blocks)
            std::free(block);
    }
};

Kept& kept()
{
    static Kept pool;
    return pool;
}

} // namespace

void* BlockPool::acquire()
{
    {
        Kept& pool = kept();
        std::lock_guard lock(pool.mutex);
        if (!pool.blocks.empty()) {
            void* block = pool.blocks.back();
            pool.blocks.pop_back();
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
    Kept& pool = kept();
    {
        std::lock_guard lock(pool.mutex);
        if (pool.blocks.size() < kMaxKept) {
            pool.blocks.push_back(block);
            return;
        }
    }
    std::free(block);
}

void BlockPool::trim()
{
    std::vector<void*> blocks;
    {
        Kept& pool = kept();
        std::lock_guard lock(pool.mutex);
        blocks.swap(pool.blocks);
    }
    for (void* block : blocks)
        std::free(block);
}

} // namespace dbengine
