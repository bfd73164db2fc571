// TPieceMemo: the arena of remembered pieces and its index, grown by doubling up to a bound and
// then started afresh, so that an endless stream of distinct pieces cannot exhaust memory.
#include <cstring>

#include "unOstrelle/PieceMemo.h"

namespace {

constexpr size_t kFirstCapacity = 4096;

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
    auto samePiece = [&](uint32_t offset) {
        uint32_t length;
        std::memcpy(&length, FArena.data() + offset, 4);
        return length == piece.size() && std::memcmp(FArena.data() + offset + kHeaderSize, piece.data(), length) == 0;
    };
    const uint32_t offset = FIndex.Find(hash, samePiece);
    if (offset == TOpenIndex::kNone)
        return false;
    verdict = VerdictAt(offset, HeaderAt(offset));
    return true;
}

TPieceVerdict TPieceMemo::Remember(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict)
{
    const size_t recordSize = kHeaderSize + piece.size() + verdict.Entry.size();
    if (FCount >= FMaxRecords || FArena.size() + recordSize > FMaxArenaBytes) {
        FArena.clear();
        FCount = 0;
        Reindex(kFirstCapacity);
    } else if (FCount >= FCapacity) {
        Reindex(FCapacity == 0 ? kFirstCapacity : FCapacity * 2);
    }
    const size_t offset = FArena.size();
    const THeader header{static_cast<uint32_t>(piece.size()), static_cast<uint32_t>(verdict.Entry.size()),
                         static_cast<uint8_t>((verdict.Contraction ? kContraction : 0) | (verdict.IsNew ? kNew : 0))};
    char head[kHeaderSize];
    std::memcpy(head, &header.PieceLength, 4);
    std::memcpy(head + 4, &header.EntryLength, 4);
    head[8] = static_cast<char>(header.Flags);
    FArena.append(head, kHeaderSize);
    FArena.append(piece);
    FArena.append(verdict.Entry);
    FIndex.Insert(hash, static_cast<uint32_t>(offset));
    ++FCount;
    return VerdictAt(offset, header);
}

void TPieceMemo::Reindex(size_t capacity)
{
    FCapacity = capacity;
    FIndex.Reset(capacity);
    for (size_t offset = 0; offset < FArena.size();) {
        const THeader header = HeaderAt(offset);
        FIndex.Insert(Hash(std::string_view(FArena.data() + offset + kHeaderSize, header.PieceLength)),
                      static_cast<uint32_t>(offset));
        offset += kHeaderSize + header.PieceLength + header.EntryLength;
    }
}
