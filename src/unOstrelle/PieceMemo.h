// TPieceMemo: what the engine concluded about each distinct piece of a split sentence, kept
// compactly in an open-addressing index of 16-byte slots (PieceSlot.h) and a byte arena for the
// pieces that do not fit their slots. One thread's memo; SharedPieceMemo.h is the one that
// several threads share.
// Tested through tests/unOstrelle/PieceMemoTest.cpp and tests/unOstrelle/TokenizeTest.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ComFunc/ByteHash.h"
#include "unOstrelle/PieceSlot.h"

class TPieceMemo {
public:
    /// A memo that starts afresh before holding more than `maxRecords` pieces or `maxArenaBytes`
    /// bytes of pieces that do not fit their slots (at most 4 GB).
    explicit TPieceMemo(size_t maxRecords = size_t{1} << 19, size_t maxArenaBytes = size_t{1} << 25)
        : FMaxRecords(maxRecords),
          FMaxArenaBytes(maxArenaBytes < TPieceSlot::kArenaLimit ? maxArenaBytes : TPieceSlot::kArenaLimit)
    {
    }
    /// The hash under which `piece` is remembered; its low bits pick the slot.
    static uint64_t Hash(std::string_view piece) { return HashBytes(piece); }
    /// Asks the processor to fetch where a piece of hash `hash` would be found, ahead of Find.
    void Prefetch(uint64_t hash) const
    {
        if (!FSlots.empty())
            __builtin_prefetch(&FSlots[hash & FMask]);
    }
    /// Whether `piece`, of hash `hash`, was remembered; if so `verdict` holds what was concluded
    /// (its entry valid until the next Remember).
    bool Find(std::string_view piece, uint64_t hash, TPieceVerdict &verdict) const
    {
        if (FCount == 0)
            return false;
        // A piece short enough for a slot is compared with the slot's bytes at once; any piece may
        // also be held in the arena, found by its full hash first. Defined here so that the verdict
        // reaches the caller in registers.
        const bool fitsSlot = TPieceSlot::FitsSlot(piece);
        const TPieceSlot key = fitsSlot ? TPieceSlot::KeyOf(piece) : TPieceSlot{};
        for (size_t slot = hash & FMask;; slot = (slot + 1) & FMask) {
            const TPieceSlot &probe = FSlots[slot];
            if (fitsSlot && probe.MatchesKey(key)) {
                verdict = probe.VerdictIn(&probe, FArena.data());
                return true;
            }
            if (!probe.IsUsed())
                return false;
            if (probe.MatchesInArena(piece, hash, FArena.data())) {
                verdict = probe.VerdictIn(&probe, FArena.data());
                return true;
            }
        }
    }
    /// Remembers `verdict` for a piece not remembered yet; returns it as stored (its entry valid
    /// until the next Remember). When the memo is full it starts afresh first; a piece too long
    /// for the memo is not remembered.
    TPieceVerdict Remember(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict);

private:
    /// The slot for `piece` and `verdict`, its record added to the arena when the slot cannot hold it;
    /// false when the arena has no room for it.
    bool MakeSlot(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict, TPieceSlot &slot);
    /// Resizes the index to `slots` slots (a power of two) and puts every slot in again.
    void Reindex(size_t slots);
    /// Puts `slot` into the index under `hash`; returns where.
    size_t Insert(uint64_t hash, const TPieceSlot &slot);
    /// Forgets every piece.
    void Restart();

    size_t FMaxRecords;
    size_t FMaxArenaBytes;
    std::string FArena;
    std::string FOversizeEntry;      // the entry of the last piece too long to be remembered
    std::vector<TPieceSlot> FSlots;  // the pieces by their hash
    size_t FMask = 0;
    size_t FCount = 0;
};
