// ByteHash: the one hash of byte strings behind every hash table of the program (the word lists,
// the piece memo, the pattern cache and the lemmatiser's base-form table). Words of the text are
// folded by 64 x 64 -> 128-bit multiplications, so every bit of the result depends on every byte
// and on the length; a string of up to 16 bytes costs four loads and two multiplications.
// Header-only, so that the lemmatiser library uses it without linking the text helpers.
// Tested by tests/ComFunc/ByteHash_test.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace bytehash_detail {

inline constexpr uint64_t kSeedMix = 0x9E3779B97F4A7C15ull;
inline constexpr uint64_t kWordMix = 0xC2B2AE3D27D4EB4Full;

/// The 128-bit product of `a` and `b`, its halves folded into one word.
inline uint64_t FoldedProduct(uint64_t a, uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

/// The bytes of a text as they are, read as little-endian words.
struct TPlainBytes {
    const char *Data;
    uint64_t Byte(size_t at) const { return static_cast<unsigned char>(Data[at]); }
    uint64_t Word4(size_t at) const
    {
        uint32_t word;
        std::memcpy(&word, Data + at, 4);
        return word;
    }
    uint64_t Word8(size_t at) const
    {
        uint64_t word;
        std::memcpy(&word, Data + at, 8);
        return word;
    }
};

/// The bytes of a text each replaced by its entry in a 256-byte table, read as little-endian words.
struct TMappedBytes {
    const char *Data;
    const unsigned char *Map;
    uint64_t Byte(size_t at) const { return Map[static_cast<unsigned char>(Data[at])]; }
    uint64_t Word4(size_t at) const
    {
        return Byte(at) | Byte(at + 1) << 8 | Byte(at + 2) << 16 | Byte(at + 3) << 24;
    }
    uint64_t Word8(size_t at) const { return Word4(at) | Word4(at + 4) << 32; }
};

template <class TBytes>
[[gnu::always_inline]] inline uint64_t Hash(const TBytes &bytes, size_t size, uint64_t seed)
{
    seed ^= kSeedMix;
    uint64_t first = 0;
    uint64_t last = 0;
    if (size > 16) {
        size_t at = 0;
        for (; size - at > 16; at += 16)
            seed = FoldedProduct(bytes.Word8(at) ^ kWordMix, bytes.Word8(at + 8) ^ seed);
        first = bytes.Word8(size - 16);
        last = bytes.Word8(size - 8);
    } else if (size >= 4) {
        // Two overlapping pairs of 4-byte loads cover every byte of 4 to 16.
        const size_t step = size >> 3 << 2;
        first = bytes.Word4(0) << 32 | bytes.Word4(step);
        last = bytes.Word4(size - 4) << 32 | bytes.Word4(size - 4 - step);
    } else if (size > 0) {
        first = bytes.Byte(0) << 16 | bytes.Byte(size >> 1) << 8 | bytes.Byte(size - 1);
    }
    return FoldedProduct(kWordMix ^ size, FoldedProduct(first ^ kWordMix, last ^ seed));
}

}  // namespace bytehash_detail

/// The hash of `text`; `seed` gives a different hash of the same text (a table may mix in a key's
/// other parts).
inline uint64_t HashBytes(std::string_view text, uint64_t seed = 0)
{
    return bytehash_detail::Hash(bytehash_detail::TPlainBytes{text.data()}, text.size(), seed);
}

/// HashBytes of `text` with every byte c replaced by map[c] (an upper-case table, say), without
/// making the mapped copy.
inline uint64_t HashMappedBytes(std::string_view text, const unsigned char *map, uint64_t seed = 0)
{
    return bytehash_detail::Hash(bytehash_detail::TMappedBytes{text.data(), map}, text.size(), seed);
}
