// Bytes copied into the arena and elements of a chunked array stay where they are while they grow;
// blocks asked for zeroed are zero.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "unProfile/ByteArena.h"
#include "unProfile/ChunkedArray.h"
#include "ComFunc/LargeBlock.h"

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

TEST(ChunkedArray, ElementsStayInPlaceAcrossBlocks)
{
    struct alignas(64) TLine {
        int64_t Value = -1;
    };
    // Two tables and texts share the arena's blocks, each keeping its own order and alignment.
    TByteArena arena;
    TChunkedArray<TLine> lines(arena);
    TChunkedArray<int16_t> shorts(arena);
    const size_t count = 3 * kLargeBlockBytes / sizeof(TLine) + 5;  // into a fourth block
    std::vector<const TLine *> places;
    std::vector<std::string_view> texts;
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(lines.emplace_back().Value, -1);
        lines[i].Value = int64_t(i);
        places.push_back(&lines[i]);
        shorts.push_back(int16_t(i));
        if (i % 1000 == 0)
            texts.push_back(arena.Add(std::to_string(i)));
    }
    ASSERT_EQ(shorts.size(), count);
    for (size_t i = 0; i < count; i += 997)
        EXPECT_EQ(shorts[i], int16_t(i));
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], std::to_string(i * 1000));
    ASSERT_EQ(lines.size(), count);
    for (size_t i = 0; i < count; i += 997) {
        EXPECT_EQ(&lines[i], places[i]);
        EXPECT_EQ(lines[i].Value, int64_t(i));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(places[i]) % 64, 0u);
    }
}

TEST(LargeBlock, ZeroedBlocksAreZeroWhateverTheHeapHeldBefore)
{
    // Heap memory freed dirty is handed out again: a zeroed block must not show it.
    for (const size_t bytes : {size_t{1}, size_t{4096}, size_t{300000}, kLargeBlockBytes + 1}) {
        SCOPED_TRACE(bytes);
        for (int round = 0; round < 2; ++round) {
            TLargeBlock block = NewZeroedLargeBlock(bytes);
            EXPECT_EQ(std::count(block.get(), block.get() + bytes, '\0'), static_cast<std::ptrdiff_t>(bytes));
            std::fill(block.get(), block.get() + bytes, 'x');
        }
    }
}

}  // namespace
