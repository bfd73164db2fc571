// TSharedPieceMemo: a piece memo that the marking threads of a run share, so that a piece's
// verdict is worked out once for all of them. Finding a piece takes no lock and writes nothing:
// the index is an open-addressing table of a fixed number of 16-byte slots (PieceSlot.h), each
// claimed with one compare-and-swap and published with a release store of its second word once
// its bytes (and its arena record) are written; a published slot never changes. Arena records
// lie in one buffer of fixed size that never moves. When the table or the arena is full,
// Remember says so and the thread keeps the verdict in a memo of its own (PieceMemo.h).
// Two threads that learn one piece at once may both remember it; their verdicts are the same.
// Tested by tests/unOstrelle/SharedPieceMemoTest.cpp.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "unOstrelle/PieceSlot.h"
#include "ComFunc/LargeBlock.h"

class TSharedPieceMemo {
public:
    /// A memo of `slots` slots (rounded up to a power of two) that holds at most 7 pieces in 10
    /// slots, and `arenaBytes` bytes (at most 4 GB) for the pieces that do not fit their slots.
    TSharedPieceMemo(size_t slots, size_t arenaBytes);
    TSharedPieceMemo(const TSharedPieceMemo &) = delete;
    TSharedPieceMemo &operator=(const TSharedPieceMemo &) = delete;

    /// Asks the processor to fetch where a piece of hash `hash` would be found, ahead of Find.
    void Prefetch(uint64_t hash) const { __builtin_prefetch(FSlots + (hash & FMask)); }
    /// Whether `piece`, of hash `hash` (TPieceMemo::Hash), was remembered; if so `verdict` holds
    /// what was concluded (its entry valid as long as both the memo and `piece` live).
    bool Find(std::string_view piece, uint64_t hash, TPieceVerdict &verdict) const
    {
        uint64_t high = 0;
        const size_t slot = Probe(TPieceProbe(piece, hash), hash & FMask, high);
        if (high == 0)
            return false;
        verdict = VerdictAt(slot, high, piece);
        return true;
    }
    /// Remembers `verdict` for `piece`, of hash `hash`, and puts into `stored` the verdict as
    /// stored (or as another thread stored it first; its entry valid as Find's). False,
    /// remembering nothing, when the table or the arena has no room for it.
    bool Remember(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict, TPieceVerdict &stored);

private:
    // A slot's second word is 0 while unused, kClaimed while a thread writes the slot, and then
    // the used slot's second word for good; it is only read and written atomically, never through
    // a view of the slot's bytes (an entry held in a slot is viewed in the piece looked for, whose
    // bytes the slot holds).
    static constexpr uint64_t kClaimed = 1;  // not used (TPieceSlot::kUsedBit clear), not zero
    static std::atomic_ref<uint64_t> HighOf(const TPieceSlot &slot)
    {
        return std::atomic_ref<uint64_t>(const_cast<uint64_t &>(slot.High));  // the slots are never const
    }

    /// A piece looked for, with what comparing it with slots takes.
    struct TPieceProbe {
        TPieceProbe(std::string_view piece, uint64_t hash)
            : Piece(piece), Hash(hash), FitsSlot(TPieceSlot::FitsSlot(piece)),
              Key(FitsSlot ? TPieceSlot::KeyOf(piece) : TPieceSlot{})
        {
        }
        std::string_view Piece;
        uint64_t Hash;
        bool FitsSlot;
        TPieceSlot Key;
    };
    /// The first slot from `slot` on that holds `probe`'s piece or is unused, and in `high` its
    /// second word (0 when unused); slots being written are passed over. A slot's second word is
    /// read first: once it shows the slot used, the first is written.
    size_t Probe(const TPieceProbe &probe, size_t slot, uint64_t &high) const
    {
        for (;; slot = (slot + 1) & FMask) {
            high = HighOf(FSlots[slot]).load(std::memory_order_acquire);
            if (high == 0)
                return slot;
            if (high != kClaimed &&
                TPieceSlot{FSlots[slot].Low, high}.Holds(probe.Piece, probe.Hash, probe.FitsSlot, probe.Key,
                                                         FArena.get()))
                return slot;
        }
    }
    /// The verdict of the used slot `slot`, whose second word `high` was read and which holds `piece`.
    TPieceVerdict VerdictAt(size_t slot, uint64_t high, std::string_view piece) const
    {
        TPieceVerdict verdict = TPieceSlot{FSlots[slot].Low, high}.VerdictIn(piece.data(), FArena.get());
        verdict.SharedSlot = slot < UINT32_MAX ? static_cast<uint32_t>(slot + 1) : 0;
        return verdict;
    }
    /// Reserves `bytes` bytes of the arena; false when they do not fit.
    bool ReserveArena(size_t bytes, size_t &offset);

    TLargeBlock FSlotBlock;  // the slots, all zero at first
    TPieceSlot *FSlots;
    size_t FMask;
    size_t FMaxRecords;
    std::unique_ptr<char[]> FArena;  // never moves; filled from its start
    size_t FArenaBytes;
    // Written whenever a thread remembers a piece: on a cache line of their own, so that the
    // fields above, which every lookup of every thread reads, stay in each processor's cache.
    static constexpr size_t kCacheLineBytes = 64;
    alignas(kCacheLineBytes) std::atomic<size_t> FRecords = 0;  // slots claimed (and tries past the bound)
    std::atomic<size_t> FArenaUsed = 0;                         // bytes of the arena reserved
};
