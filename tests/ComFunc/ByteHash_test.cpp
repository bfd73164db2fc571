// The shared byte-string hash: every byte and the length count, the mapped form equals the hash
// of the mapped text, and both the low bits (slot) and the high bits (tag) spread short words.
#include "ComFunc/ByteHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ComFunc/AnsiCase.h"

namespace {

std::string Word(size_t n)
{
    std::string word;
    do {
        word += static_cast<char>('a' + n % 26);
        n /= 26;
    } while (n > 0);
    return word;
}

TEST(ByteHash, EveryBitOfEveryByteAndTheLengthCount)
{
    for (size_t size = 0; size <= 40; ++size) {
        const std::string text(size, 'q');
        const uint64_t hash = HashBytes(text);
        EXPECT_NE(HashBytes(text + '\0'), hash) << size;
        EXPECT_NE(HashBytes(text, 1), hash) << size;
        for (size_t at = 0; at < size; ++at)
            for (int bit = 0; bit < 8; ++bit) {
                std::string changed = text;
                changed[at] = static_cast<char>(changed[at] ^ 1 << bit);
                EXPECT_NE(HashBytes(changed), hash) << size << " " << at << " " << bit;
            }
    }
}

TEST(ByteHash, MappedBytesHashAsTheMappedText)
{
    const unsigned char *upper = AnsiUpperTable().data();
    std::string text;
    for (size_t size = 0; size <= 40; ++size) {
        EXPECT_EQ(HashMappedBytes(text, upper), HashBytes(AnsiUpperCase(text))) << size;
        EXPECT_EQ(HashMappedBytes(text, upper, 7), HashBytes(AnsiUpperCase(text), 7)) << size;
        text += static_cast<char>(size % 2 ? 'a' + size : 0xE0 + size % 30);
    }
}

TEST(ByteHash, LowAndHighBitsSpreadShortWords)
{
    // 65536 words into 4096 buckets: 16 a bucket on average; a weak mixer piles dozens into some.
    constexpr size_t kBuckets = 4096;
    std::vector<int> low(kBuckets), high(kBuckets);
    for (size_t n = 0; n < 16 * kBuckets; ++n) {
        const uint64_t hash = HashBytes(Word(n));
        ++low[hash % kBuckets];
        ++high[hash >> 52];
    }
    EXPECT_LT(*std::max_element(low.begin(), low.end()), 40);
    EXPECT_LT(*std::max_element(high.begin(), high.end()), 40);
}

}  // namespace
