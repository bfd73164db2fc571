// TPieceMemo: the index of remembered pieces and its arena, grown by doubling up to a bound and
// then started afresh, so that an endless stream of distinct pieces cannot exhaust memory.
#include <cstring>

#include "unOstrelle/PieceMemo.h"

namespace {

constexpr size_t kFirstSlots = 8192;
const std::string_view kSkipMarker = "_";

/// Whether an index of `slots` slots may take one more record: at most 7 in 10 slots are used.
bool HasRoom(size_t slots, size_t records)
{
    return (records + 1) * 10 <= slots * 7;
}

}  // namespace

TPieceMemo::THeader TPieceMemo::HeaderAt(size_t offset) const
{
    THeader header;
    std::memcpy(&header, FArena.data() + offset, kHeaderSize);
    return header;
}

std::string_view TPieceMemo::ArenaPiece(size_t offset) const
{
    return std::string_view(FArena.data() + offset + kHeaderSize, HeaderAt(offset).PieceLength);
}

std::string_view TPieceMemo::ArenaEntry(size_t offset) const
{
    const THeader header = HeaderAt(offset);
    return std::string_view(FArena.data() + offset + kHeaderSize + header.PieceLength, header.EntryLength);
}

bool TPieceMemo::MakeSlot(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict, TSlot &slot)
{
    unsigned char bytes[16] = {};
    const bool skipped = verdict.Entry == kSkipMarker;
    bytes[13] = static_cast<unsigned char>(kUsed | (verdict.Contraction ? kContraction : 0) |
                                           (verdict.IsNew ? kNew : 0) | (skipped ? kSkipped : 0));
    const size_t entryAt = skipped ? 0 : piece.find(verdict.Entry);
    if (piece.size() <= kInlineBytes && entryAt != std::string_view::npos) {
        std::memcpy(bytes, piece.data(), piece.size());
        bytes[12] = static_cast<unsigned char>(piece.size());
        if (!skipped) {
            bytes[14] = static_cast<unsigned char>(entryAt);
            bytes[15] = static_cast<unsigned char>(verdict.Entry.size());
        }
    } else {
        const THeader header{static_cast<uint32_t>(piece.size()),
                             static_cast<uint32_t>(verdict.Entry.size())};
        if (FArena.size() + kHeaderSize + piece.size() + verdict.Entry.size() > FMaxArenaBytes)
            return false;
        const auto offset = static_cast<uint32_t>(FArena.size());
        FArena.append(reinterpret_cast<const char *>(&header), kHeaderSize);
        FArena.append(piece);
        FArena.append(verdict.Entry);
        std::memcpy(bytes, &offset, 4);
        std::memcpy(bytes + 4, &hash, 8);
        bytes[12] = kInArena;
    }
    std::memcpy(&slot, bytes, sizeof slot);
    return true;
}

TPieceVerdict TPieceMemo::Remember(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict)
{
    if (kHeaderSize + piece.size() + verdict.Entry.size() > FMaxArenaBytes) {
        // Too long to be remembered at all: the verdict is handed back from a copy instead.
        FOversizeEntry.assign(verdict.Entry);
        return TPieceVerdict{FOversizeEntry, verdict.Contraction, verdict.IsNew};
    }
    TSlot slot;
    if (FCount >= FMaxRecords || !MakeSlot(piece, hash, verdict, slot)) {
        Restart();
        return Remember(piece, hash, verdict);
    }
    if (!HasRoom(FSlots.size(), FCount))
        Reindex(FSlots.empty() ? kFirstSlots : FSlots.size() * 2);
    ++FCount;
    return VerdictIn(FSlots[Insert(hash, slot)]);
}

void TPieceMemo::Restart()
{
    FArena.clear();
    FCount = 0;
    FSlots.clear();
    Reindex(kFirstSlots);
}

size_t TPieceMemo::Insert(uint64_t hash, const TSlot &slot)
{
    size_t place = hash & FMask;
    while (IsUsed(FSlots[place]))
        place = (place + 1) & FMask;
    FSlots[place] = slot;
    return place;
}

uint64_t TPieceMemo::HashOf(const TSlot &slot) const
{
    if (Byte(slot, 12) == kInArena)
        return HashInArena(slot);
    return Hash(std::string_view(reinterpret_cast<const char *>(&slot), Byte(slot, 12)));
}

void TPieceMemo::Reindex(size_t slots)
{
    std::vector<TSlot> old(slots);
    old.swap(FSlots);
    FMask = slots - 1;
    for (const TSlot &slot : old)
        if (IsUsed(slot))
            Insert(HashOf(slot), slot);
}
