// Sorting the glossary's keys by count and prefix: a least-significant-digit radix sort, a byte a
// pass, that passes over the bytes in which all keys agree.
#include <array>
#include <cstring>
#include <utility>

#include "unProfile/GlossaryOrder.h"

TGlossaryOrderKey TGlossaryOrderKey::Of(int64_t occurrences, std::string_view upper, uint32_t position)
{
    uint64_t prefix = 0;
    for (size_t k = 0; k < 8; ++k)
        prefix = prefix << 8 | (k < upper.size() ? static_cast<unsigned char>(upper[k]) : 0u);
    return TGlossaryOrderKey{occurrences, prefix, position};
}

void SortByCountAndPrefix(std::span<TGlossaryOrderKey> keys, std::span<TGlossaryOrderKey> scratch)
{
    // Sixteen digits, least significant first: the prefix's eight bytes, then those of the count's
    // complement (so that more occurrences sort first).
    if (keys.size() < 2)
        return;
    constexpr size_t kDigits = 16;
    auto digitOf = [](const TGlossaryOrderKey &key, size_t digit) {
        const uint64_t word = digit < 8 ? key.Prefix : ~static_cast<uint64_t>(key.Occurrences);
        return static_cast<uint8_t>(word >> (digit % 8 * 8));
    };
    std::array<std::array<size_t, 256>, kDigits> counts{};
    for (const TGlossaryOrderKey &key : keys)
        for (size_t digit = 0; digit < kDigits; ++digit)
            ++counts[digit][digitOf(key, digit)];
    TGlossaryOrderKey *from = keys.data();
    TGlossaryOrderKey *to = scratch.data();
    for (size_t digit = 0; digit < kDigits; ++digit) {
        std::array<size_t, 256> &count = counts[digit];
        if (count[digitOf(*from, digit)] == keys.size())
            continue;  // every key has this byte
        size_t at = 0;
        for (size_t &bucket : count)
            at += std::exchange(bucket, at);
        for (size_t i = 0; i < keys.size(); ++i)
            to[count[digitOf(from[i], digit)]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys.data())
        std::memcpy(keys.data(), from, keys.size_bytes());
}
