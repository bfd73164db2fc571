// TPieceMemo: the arena of remembered pieces and its index, grown by doubling up to a bound and
// then started afresh, so that an endless stream of distinct pieces cannot exhaust memory.
#include <cstring>

#include "unOstrelle/PieceMemo.h"

namespace {

constexpr size_t kFirstSlots = 8192;

/// Whether an index of `slots` slots may take one more record: at most 7 in 10 slots are used.
bool HasRoom(size_t slots, size_t records)
{
    return (records + 1) * 10 <= slots * 7;
}

}  // namespace

TPieceMemo::THeader TPieceMemo::HeaderAt(size_t offset) const
{
    THeader header;
    std::memcpy(&header.PieceLength, FArena.data() + offset, 4);
    std::memcpy(&header.EntryLength, FArena.data() + offset + 4, 4);
    header.Flags = static_cast<uint8_t>(FArena[offset + 8]);
    return header;
}

TPieceVerdict TPieceMemo::VerdictAt(size_t offset, const THeader &header) const
{
    const size_t entry = offset + kHeaderSize + header.PieceLength;
    return TPieceVerdict{std::string_view(FArena.data() + entry, header.EntryLength),
                         (header.Flags & kContraction) != 0, (header.Flags & kNew) != 0};
}

bool TPieceMemo::Find(std::string_view piece, uint64_t hash, TPieceVerdict &verdict) const
{
    if (FCount == 0)
        return false;
    const uint32_t tag = Tag(hash);
    for (size_t slot = hash & FMask;; slot = (slot + 1) & FMask) {
        const uint32_t probe = FSlots[slot];
        if (probe == kEmpty)
            return false;
        if (probe >> 24 != tag)
            continue;
        const size_t offset = (probe & 0xFFFFFF) * kAlign;
        const THeader header = HeaderAt(offset);
        if (header.PieceLength == piece.size() &&
            std::memcmp(FArena.data() + offset + kHeaderSize, piece.data(), piece.size()) == 0) {
            verdict = VerdictAt(offset, header);
            return true;
        }
    }
}

TPieceVerdict TPieceMemo::Remember(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict)
{
    const size_t recordSize = kHeaderSize + piece.size() + verdict.Entry.size();
    const size_t offset = (FArena.size() + kAlign - 1) / kAlign * kAlign;
    if (recordSize > FMaxArenaBytes) {
        // Too long to be remembered at all: the verdict is handed back from a copy instead.
        FOversizeEntry.assign(verdict.Entry);
        return TPieceVerdict{FOversizeEntry, verdict.Contraction, verdict.IsNew};
    }
    if (FCount >= FMaxRecords || offset + recordSize > FMaxArenaBytes) {
        FArena.clear();
        FCount = 0;
        Reindex(kFirstSlots);
        return Remember(piece, hash, verdict);
    }
    if (!HasRoom(FSlots.size(), FCount))
        Reindex(FSlots.empty() ? kFirstSlots : FSlots.size() * 2);
    const THeader header{static_cast<uint32_t>(piece.size()), static_cast<uint32_t>(verdict.Entry.size()),
                         static_cast<uint8_t>((verdict.Contraction ? kContraction : 0) | (verdict.IsNew ? kNew : 0))};
    char head[kHeaderSize];
    std::memcpy(head, &header.PieceLength, 4);
    std::memcpy(head + 4, &header.EntryLength, 4);
    head[8] = static_cast<char>(header.Flags);
    FArena.resize(offset);
    FArena.append(head, kHeaderSize);
    FArena.append(piece);
    FArena.append(verdict.Entry);
    Insert(hash, offset);
    ++FCount;
    return VerdictAt(offset, header);
}

void TPieceMemo::Insert(uint64_t hash, size_t offset)
{
    size_t slot = hash & FMask;
    while (FSlots[slot] != kEmpty)
        slot = (slot + 1) & FMask;
    FSlots[slot] = Tag(hash) << 24 | static_cast<uint32_t>(offset / kAlign);
}

void TPieceMemo::Reindex(size_t slots)
{
    FSlots.assign(slots, kEmpty);
    FMask = slots - 1;
    for (size_t offset = 0; offset < FArena.size();) {
        const THeader header = HeaderAt(offset);
        Insert(Hash(std::string_view(FArena.data() + offset + kHeaderSize, header.PieceLength)), offset);
        offset += (kHeaderSize + header.PieceLength + header.EntryLength + kAlign - 1) / kAlign * kAlign;
    }
}
