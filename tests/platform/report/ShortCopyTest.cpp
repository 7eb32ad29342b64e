#include "platform/report/ShortCopy.h"

#include <string>
#include <vector>
#include <gtest/gtest.h>

using report::copyShort;

TEST(ReportShortCopy, CopiesEveryLengthExactlyAndNothingBeside)
{
    // Each length takes its own moves (overlapping ones at the ends): every byte must land
    // once, in its place, with the bytes around the copy untouched and none read beyond
    // the source (the address checker sees a read past its exact buffer).
    for (std::size_t n = 0; n <= 70; ++n) {
        std::vector<char> from(n);
        for (std::size_t i = 0; i < n; ++i)
            from[i] = char('a' + i % 26);
        std::string to(n + 2, '#');
        char* const end = copyShort(to.data() + 1, from.data(), n);
        EXPECT_EQ(end, to.data() + 1 + n) << n;
        EXPECT_EQ(to, '#' + std::string(from.begin(), from.end()) + '#') << n;
    }
}
