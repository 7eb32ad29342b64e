#pragma once

#include <cstddef>
#include <cstring>

// Copies the few bytes of a cell's text by moves of fixed sizes, which the compiler writes
// in place, instead of a call to the library's copy, whose set-up costs more than the copy
// itself on the dozen bytes of a cell (a listing copies millions of them). Neither buffer
// is read or written outside its `n` bytes; they must not overlap.
namespace report {

inline char* copyShort(char* to, const char* from, std::size_t n)
{
    if (n >= 16) {
        for (std::size_t i = 0; i + 16 < n; i += 16)
            std::memcpy(to + i, from + i, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
    return to + n;
}

} // namespace report
