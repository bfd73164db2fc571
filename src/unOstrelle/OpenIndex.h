// TOpenIndex: an open-addressing hash index of positions into a caller's own store of keys (the
// word lists' text, the profile's glossary), each distinct key held once. A slot is 32 bits: the
// position + 1 in its low bits and, in the bits that the largest position leaves free, the high
// bits of the key's hash, so that most probes of another key are told apart without reading the
// key. The index grows as keys come, at most 3 slots of 4 in use; on growing it asks the caller
// for the hash of every position it holds.
// Tested through tests/unOstrelle/WordListTest.cpp.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ComFunc/LargeBlock.h"

class TOpenIndex {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    /// Empties the index; positions below `positionLimit` are expected (a larger one makes the
    /// index rebuild itself with room for it).
    void Reset(size_t positionLimit = 0)
    {
        FSlots.clear();
        FMask = 0;
        FCount = 0;
        FPositionMask = MaskFor(positionLimit);
    }

    /// The number of positions held.
    size_t Count() const { return FCount; }

    /// The first position stored under `hash` for which `matches(position)` holds, or kNone.
    template <class TMatches> uint32_t Find(uint64_t hash, TMatches matches) const
    {
        if (FSlots.empty())
            return kNone;
        const uint32_t tag = Tag(hash);
        for (size_t slot = hash & FMask;; slot = (slot + 1) & FMask) {
            const uint32_t probe = FSlots[slot];
            if (probe == 0)
                return kNone;
            if ((probe & ~FPositionMask) == tag && matches((probe & FPositionMask) - 1))
                return (probe & FPositionMask) - 1;
        }
    }

    /// Loads the slot where a Find of `hash` starts into the cache ahead of it.
    void Prefetch(uint64_t hash) const
    {
        if (!FSlots.empty())
            __builtin_prefetch(&FSlots[hash & FMask]);
    }

    /// The first position stored under `hash` whose hash bits match, or kNone: where a Find of
    /// `hash` most likely ends, known without reading any key (for fetching that key ahead of it).
    uint32_t Likely(uint64_t hash) const
    {
        return Find(hash, [](uint32_t) { return true; });
    }

    /// Stores `position` (below kNone - 1) under `hash`; the caller has made sure that no equal key
    /// is held. `hashOf(p)` gives the hash of any position p held, for when the index grows.
    template <class THashOf> void Insert(uint64_t hash, uint32_t position, THashOf hashOf)
    {
        const uint32_t positionMask =
            position + 1 > FPositionMask ? MaskFor(size_t{position} + 1) : FPositionMask;
        const bool full = (FCount + 1) * 4 > FSlots.size() * 3;
        if (full || positionMask != FPositionMask)
            Rebuild(full ? std::max<size_t>(16, FSlots.size() * 2) : FSlots.size(), positionMask, hashOf);
        Place(hash, position);
        ++FCount;
    }

private:
    /// The slot bits that hold positions below `limit`, + 1.
    static uint32_t MaskFor(size_t limit)
    {
        const int bits = std::bit_width(limit);
        return bits >= 32 ? UINT32_MAX : (uint32_t{1} << bits) - 1;
    }
    uint32_t Tag(uint64_t hash) const { return static_cast<uint32_t>(hash >> 32) & ~FPositionMask; }

    void Place(uint64_t hash, uint32_t position)
    {
        size_t slot = hash & FMask;
        while (FSlots[slot] != 0)
            slot = (slot + 1) & FMask;
        FSlots[slot] = Tag(hash) | (position + 1);
    }

    template <class THashOf> void Rebuild(size_t slots, uint32_t positionMask, THashOf hashOf)
    {
        // The new table's pages are backed at once, then cleared.
        std::vector<uint32_t> previous;
        previous.reserve(slots);
        PopulateForWriting(previous.data(), slots * sizeof(uint32_t));
        previous.assign(slots, 0);
        previous.swap(FSlots);
        const uint32_t previousMask = FPositionMask;
        FMask = slots - 1;
        FPositionMask = positionMask;
        for (uint32_t probe : previous)
            if (probe != 0) {
                const uint32_t position = (probe & previousMask) - 1;
                Place(hashOf(position), position);
            }
    }

    std::vector<uint32_t> FSlots;  // 0: empty
    size_t FMask = 0;              // FSlots.size() - 1
    size_t FCount = 0;
    uint32_t FPositionMask = 0;  // the bits of a slot that hold a position + 1
};
