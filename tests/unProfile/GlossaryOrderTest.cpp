// The glossary's sort by count and prefix against a comparison sort, and the key of a word.
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "unProfile/GlossaryOrder.h"

namespace {

std::vector<uint32_t> Positions(const std::vector<TGlossaryOrderKey> &keys)
{
    std::vector<uint32_t> positions;
    for (const TGlossaryOrderKey &key : keys)
        positions.push_back(key.Position);
    return positions;
}

}  // namespace

TEST(GlossaryOrder, KeyHoldsTheFirstEightBytesFirstHighestZeroPadded)
{
    EXPECT_EQ(TGlossaryOrderKey::Of(3, "AB", 7).Prefix, 0x4142000000000000u);
    EXPECT_EQ(TGlossaryOrderKey::Of(3, "ABCDEFGHIJ", 7).Prefix, 0x4142434445464748u);
    EXPECT_EQ(TGlossaryOrderKey::Of(3, "\xC9T", 7).Prefix, 0xC954000000000000u);  // bytes above 127 unsigned
    EXPECT_EQ(TGlossaryOrderKey::Of(3, "", 7).Prefix, 0u);
}

TEST(GlossaryOrder, SortsAsAStableComparisonSortByCountThenPrefix)
{
    // Few distinct counts and prefixes, so that many keys tie; counts past 32 bits; prefixes that
    // differ only in their last byte or only above 127.
    std::mt19937_64 random(11);
    for (const size_t size : {0, 1, 2, 3, 100, 5000}) {
        SCOPED_TRACE(size);
        std::vector<TGlossaryOrderKey> keys;
        const int64_t counts[] = {1, 2, 3, 255, 256, 70000, int64_t{1} << 40};
        const uint64_t prefixes[] = {0,
                                     0x4100000000000000u,
                                     0x4100000000000001u,
                                     0x8000000000000000u,
                                     0xFF00000000000000u,
                                     0x41424344454647FFu};
        for (size_t i = 0; i < size; ++i)
            keys.push_back(TGlossaryOrderKey{counts[random() % std::size(counts)],
                                             prefixes[random() % std::size(prefixes)],
                                             static_cast<uint32_t>(i)});
        std::vector<TGlossaryOrderKey> expected = keys;
        std::stable_sort(
            expected.begin(), expected.end(), [](const TGlossaryOrderKey &a, const TGlossaryOrderKey &b) {
                return a.Occurrences != b.Occurrences ? a.Occurrences > b.Occurrences : a.Prefix < b.Prefix;
            });
        std::vector<TGlossaryOrderKey> scratch(keys.size());
        SortByCountAndPrefix(keys, scratch);
        EXPECT_EQ(Positions(keys), Positions(expected));
    }
}
