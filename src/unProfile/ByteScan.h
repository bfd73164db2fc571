// Finding the first byte of a text that needs attention, sixteen bytes at a time (the vector
// extensions of GCC and Clang: SSE2 on x86-64, NEON on ARM, plain words elsewhere; on x86-64 the
// first flagged byte is read from the SSE2 byte mask), so that the
// report writers copy the runs of bytes between such bytes in one piece. Used by ProfileText.h.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/// Sixteen bytes of a text.
using TByteBlock = unsigned char __attribute__((vector_size(16)));

/// 0xFF in each byte of `block` equal to `c`, 0 in the others.
inline TByteBlock BytesEqual(TByteBlock block, char c)
{
    return std::bit_cast<TByteBlock>(block == static_cast<unsigned char>(c));
}

/// 0xFF in each byte of `block` that is not printable ASCII (below 0x20, 0x7F, or above), 0 in the others.
inline TByteBlock BytesNotPrintable(TByteBlock block)
{
    return std::bit_cast<TByteBlock>(static_cast<TByteBlock>(block - 0x20) > 0x5E);
}

/// The index of the first byte of `mask` (each byte 0 or 0xFF) that is not 0, or 16.
inline size_t FirstFlagged(TByteBlock mask)
{
#if defined(__SSE2__)
    // One bit per byte: its high bit.
    const auto bits = static_cast<unsigned>(_mm_movemask_epi8(std::bit_cast<__m128i>(mask)));
    return static_cast<size_t>(std::countr_zero(bits | 0x10000u));
#else
    uint64_t halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    for (size_t half = 0; half < 2; ++half)
        if (halves[half] != 0)
            return half * 8 +
                static_cast<size_t>(std::endian::native == std::endian::little
                                        ? std::countr_zero(halves[half])
                                        : std::countl_zero(halves[half])) /
                8;
    return 16;
#endif
}

/// The sixteen bytes of `bytes` from `at` on; past its end, zeros.
inline TByteBlock BlockAt(std::string_view bytes, size_t at)
{
    TByteBlock block{};
    const char *from = bytes.data() + at;
    const size_t rest = bytes.size() - at;
    if (rest >= sizeof block) {
        std::memcpy(&block, from, sizeof block);
        return block;
    }
    // Fewer than sixteen: in pieces of 8, 4, 2 and 1 bytes, each a copy of known size.
    unsigned char *to = reinterpret_cast<unsigned char *>(&block);
    const auto copy = [&]<size_t piece>() {
        if (rest & piece) {
            std::memcpy(to, from, piece);
            to += piece;
            from += piece;
        }
    };
    copy.template operator()<8>();
    copy.template operator()<4>();
    copy.template operator()<2>();
    copy.template operator()<1>();
    return block;
}

/// Where the first byte of `bytes` stands that `flags` (a function of a TByteBlock giving 0xFF in
/// each byte it flags, 0 in the others) flags; bytes.size() when none is.
template <class TFlags> size_t FindFlagged(std::string_view bytes, TFlags flags)
{
    TByteBlock block;
    size_t at = 0;
    for (; bytes.size() - at >= sizeof block; at += sizeof block) {
        std::memcpy(&block, bytes.data() + at, sizeof block);
        if (const size_t first = FirstFlagged(flags(block)); first < sizeof block)
            return at + first;
    }
    if (at == bytes.size())
        return at;
    if (at > 0) {
        // The last sixteen bytes, overlapping those already found unflagged.
        const size_t last = bytes.size() - sizeof block;
        std::memcpy(&block, bytes.data() + last, sizeof block);
        const size_t first = FirstFlagged(flags(block));
        return first < sizeof block ? last + first : bytes.size();
    }
    // A flagged byte past the end (in the zeros of a short text's block) counts as none.
    return std::min(FirstFlagged(flags(BlockAt(bytes, 0))), bytes.size());
}
