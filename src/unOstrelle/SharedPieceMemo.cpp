// TSharedPieceMemo: claiming and publishing slots, reserving arena bytes.
#include "unOstrelle/SharedPieceMemo.h"

#include <bit>
#include <cstring>
#include <new>

static_assert(alignof(std::max_align_t) >= 2 * sizeof(uint64_t), "a slot lies in one cache line");

TSharedPieceMemo::TSharedPieceMemo(size_t slots, size_t arenaBytes)
    : FMask(std::bit_ceil(slots < 2 ? size_t{2} : slots) - 1), FMaxRecords((FMask + 1) * 7 / 10),
      FArenaBytes(arenaBytes < TPieceSlot::kArenaLimit ? arenaBytes : TPieceSlot::kArenaLimit)
{
    const size_t bytes = (FMask + 1) * sizeof(TPieceSlot);
    FSlotBlock = NewZeroedLargeBlock(bytes);
    // Zero bytes are unused slots; a large block's pages stay untouched until slots are written.
    FSlots = std::launder(reinterpret_cast<TPieceSlot *>(FSlotBlock.get()));
    // The arena's pages, too, are left untouched until records are written into them.
    FArena = std::make_unique_for_overwrite<char[]>(FArenaBytes > 0 ? FArenaBytes : 1);
}

bool TSharedPieceMemo::ReserveArena(size_t bytes, size_t &offset)
{
    if (FArenaUsed.load(std::memory_order_relaxed) + bytes > FArenaBytes)
        return false;
    offset = FArenaUsed.fetch_add(bytes, std::memory_order_relaxed);
    return offset + bytes <= FArenaBytes;
}

bool TSharedPieceMemo::Remember(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict,
                                TPieceVerdict &stored)
{
    if (FRecords.load(std::memory_order_relaxed) >= FMaxRecords ||
        FRecords.fetch_add(1, std::memory_order_relaxed) >= FMaxRecords)
        return false;
    TPieceSlot made;
    if (!TPieceSlot::MakeInline(piece, verdict, made)) {
        size_t offset = 0;
        if (!ReserveArena(TPieceSlot::ArenaRecordBytes(piece, verdict), offset))
            return false;
        TPieceSlot::WriteArenaRecord(FArena.get() + offset, piece, verdict);
        made = TPieceSlot::MakeInArena(static_cast<uint32_t>(offset), hash, verdict);
    }
    const TPieceProbe probe(piece, hash);
    // At most 7 in 10 slots are ever claimed, so an unused one is always found.
    for (size_t slot = hash & FMask;;) {
        uint64_t high = 0;
        slot = Probe(probe, slot, high);
        if (high != 0) {
            stored = VerdictAt(slot, high, piece);  // remembered first by another thread
            return true;
        }
        if (HighOf(FSlots[slot])
                .compare_exchange_strong(high, kClaimed, std::memory_order_acquire,
                                         std::memory_order_relaxed)) {
            FSlots[slot].Low = made.Low;
            HighOf(FSlots[slot]).store(made.High, std::memory_order_release);
            stored = VerdictAt(slot, made.High, piece);
            return true;
        }
        // Claimed by another thread meanwhile: looked at again.
    }
}
