// TOpenIndex: an open-addressing hash index of positions into a caller's own array of keys.
// One probe usually touches one cache line of 8-byte slots, then the key it names; the word
// lists of the engine use it for their lookups.
// Tested through tests/unOstrelle/WordListTest.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TOpenIndex {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    /// Empties the index and sizes it for up to `capacity` positions.
    void Reset(size_t capacity)
    {
        size_t slots = 16;
        while (slots < capacity * 2)
            slots *= 2;
        FSlots.assign(slots, TSlot{0, kNone});
        FMask = slots - 1;
    }

    /// The first position stored under `hash` for which `matches(position)` holds, or kNone.
    template <class TMatches> uint32_t Find(uint64_t hash, TMatches matches) const
    {
        if (FSlots.empty())
            return kNone;
        const uint32_t tag = Tag(hash);
        for (size_t slot = hash & FMask;; slot = (slot + 1) & FMask) {
            const TSlot &probe = FSlots[slot];
            if (probe.Position == kNone)
                return kNone;
            if (probe.Tag == tag && matches(probe.Position))
                return probe.Position;
        }
    }

    /// Stores `position` under `hash`. At most the capacity given to Reset may be stored.
    void Insert(uint64_t hash, uint32_t position)
    {
        size_t slot = hash & FMask;
        while (FSlots[slot].Position != kNone)
            slot = (slot + 1) & FMask;
        FSlots[slot] = TSlot{Tag(hash), position};
    }

private:
    struct TSlot {
        uint32_t Tag;       // high bits of the hash, compared before the key
        uint32_t Position;  // kNone: empty
    };
    static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

    std::vector<TSlot> FSlots;
    size_t FMask = 0;
};
