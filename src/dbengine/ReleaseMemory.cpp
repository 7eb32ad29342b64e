#include "dbengine/ReleaseMemory.h"

#include "dbengine/BlockPool.h"
#include "dbengine/ConnectionPool.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dbengine {

void releaseMemory()
{
    BlockPool::trim();
    ConnectionPool::releaseMemory();
#if defined(__GLIBC__)
    // glibc keeps freed pages of its arenas mapped; what the program freed goes back here.
    malloc_trim(0);
#endif
}

} // namespace dbengine
