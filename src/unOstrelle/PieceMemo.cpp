// TPieceMemo: the index of remembered pieces and its arena, grown by doubling up to a bound and
// then started afresh, so that an endless stream of distinct pieces cannot exhaust memory.
#include "unOstrelle/PieceMemo.h"

namespace {

constexpr size_t kFirstSlots = 8192;

/// Whether an index of `slots` slots may take one more record: at most 7 in 10 slots are used.
bool HasRoom(size_t slots, size_t records)
{
    return (records + 1) * 10 <= slots * 7;
}

}  // namespace

bool TPieceMemo::MakeSlot(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict,
                          TPieceSlot &slot)
{
    if (TPieceSlot::MakeInline(piece, verdict, slot))
        return true;
    const size_t bytes = TPieceSlot::ArenaRecordBytes(piece, verdict);
    if (FArena.size() + bytes > FMaxArenaBytes)
        return false;
    const auto offset = static_cast<uint32_t>(FArena.size());
    FArena.resize(FArena.size() + bytes);
    TPieceSlot::WriteArenaRecord(FArena.data() + offset, piece, verdict);
    slot = TPieceSlot::MakeInArena(offset, hash, verdict);
    return true;
}

TPieceVerdict TPieceMemo::Remember(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict)
{
    if (TPieceSlot::ArenaRecordBytes(piece, verdict) > FMaxArenaBytes) {
        // Too long to be remembered at all: the verdict is handed back from a copy instead.
        FOversizeEntry.assign(verdict.Entry);
        return TPieceVerdict{FOversizeEntry, verdict.Contraction, verdict.IsNew};
    }
    TPieceSlot slot;
    if (FCount >= FMaxRecords || !MakeSlot(piece, hash, verdict, slot)) {
        Restart();
        return Remember(piece, hash, verdict);
    }
    if (!HasRoom(FSlots.size(), FCount))
        Reindex(FSlots.empty() ? kFirstSlots : FSlots.size() * 2);
    ++FCount;
    const TPieceSlot &stored = FSlots[Insert(hash, slot)];
    return stored.VerdictIn(&stored, FArena.data());
}

void TPieceMemo::Restart()
{
    FArena.clear();
    FCount = 0;
    FSlots.clear();
    Reindex(kFirstSlots);
}

size_t TPieceMemo::Insert(uint64_t hash, const TPieceSlot &slot)
{
    size_t place = hash & FMask;
    while (FSlots[place].IsUsed())
        place = (place + 1) & FMask;
    FSlots[place] = slot;
    return place;
}

void TPieceMemo::Reindex(size_t slots)
{
    std::vector<TPieceSlot> old(slots);
    old.swap(FSlots);
    FMask = slots - 1;
    for (const TPieceSlot &slot : old)
        if (slot.IsUsed())
            Insert(slot.HashOf(Hash), slot);
}
