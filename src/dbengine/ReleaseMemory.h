#pragma once

namespace dbengine {

// Gives back to the system the memory of results no longer in use: the result blocks kept
// for reuse, what the idle connections cache, and the allocator's free pages. Called when a
// big list has been closed, after its results are released.
void releaseMemory();

} // namespace dbengine
