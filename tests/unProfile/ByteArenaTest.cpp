// Bytes copied into the arena stay where they are while it grows and when it is moved.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "unProfile/ByteArena.h"

namespace {

TEST(ByteArena, CopiesStayInPlaceAcrossBlocksAndMoves)
{
    TByteArena arena(64);
    std::vector<std::string_view> copies;
    std::vector<std::string> originals;
    for (int i = 0; i < 40; ++i) {
        originals.push_back("piece " + std::to_string(i));
        copies.push_back(arena.Add(originals.back()));
    }
    const std::string large(200, 'L');  // larger than a block: a block of its own
    const char *joined = arena.Add({"ab", "", "cd", large});
    copies.push_back(arena.Add("after"));

    const TByteArena moved = std::move(arena);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(copies[size_t(i)], originals[size_t(i)]);
    EXPECT_EQ(std::string_view(joined, 204), "abcd" + large);
    EXPECT_EQ(copies.back(), "after");
    EXPECT_GE(moved.Bytes(), 40u * 7 + 204 + 5);
}

}  // namespace
