// The order of the glossary: by occurrences (most first), then by the upper-case form. Each word
// is sorted by a key of its count and the first eight bytes of its upper-case form, a radix sort
// (a few passes over the keys, whatever their number) instead of comparisons; only words whose
// keys are equal are then compared whole. Tested by tests/unProfile/GlossaryOrderTest.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// One glossary word as it is sorted.
struct TGlossaryOrderKey {
    int64_t Occurrences;
    uint64_t Prefix;    // the first eight bytes of the upper-case form, the first one highest, zero-padded
    uint32_t Position;  // the word's position in the collector

    /// The key of the word at `position`, of `occurrences`, with upper-case form `upper`.
    static TGlossaryOrderKey Of(int64_t occurrences, std::string_view upper, uint32_t position);
};

/// Sorts `keys` by Occurrences (most first), then by Prefix; keys equal in both keep their order.
/// `scratch` is room for as many keys.
void SortByCountAndPrefix(std::span<TGlossaryOrderKey> keys, std::span<TGlossaryOrderKey> scratch);
