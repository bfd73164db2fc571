// Making the slots and arena records of remembered pieces.
#include "unOstrelle/PieceSlot.h"

namespace {

// The entry of a skipped piece; it sets kSkipped, so no entry bytes are kept and VerdictIn gives
// back "_" from the flag.
const std::string_view kSkipMarker = "_";

}  // namespace

uint8_t TPieceSlot::Flags(const TPieceVerdict &verdict)
{
    return static_cast<uint8_t>(kUsed | (verdict.Contraction ? kContraction : 0) |
                                (verdict.IsNew ? kNew : 0) | (verdict.Entry == kSkipMarker ? kSkipped : 0));
}

bool TPieceSlot::MakeInline(std::string_view piece, const TPieceVerdict &verdict, TPieceSlot &slot)
{
    const bool skipped = verdict.Entry == kSkipMarker;
    // The entry must lie inside the piece for the slot to point at it: piece "dogs," with entry
    // "dogs" gives start 0, length 4.
    const size_t entryAt = skipped ? 0 : piece.find(verdict.Entry);
    // Longer pieces, or entries not found inside the piece, go to the arena.
    if (piece.size() > kInlineBytes || entryAt == std::string_view::npos)
        return false;
    unsigned char bytes[16] = {};
    if (!piece.empty())
        std::memcpy(bytes, piece.data(), piece.size());
    // A length of 0 to 12 can never equal kInArena (0xFF), which keeps slots held inline apart
    // from slots pointing into the arena.
    bytes[12] = static_cast<unsigned char>(piece.size());
    bytes[13] = Flags(verdict);
    if (!skipped) {
        bytes[14] = static_cast<unsigned char>(entryAt);
        bytes[15] = static_cast<unsigned char>(verdict.Entry.size());
    }
    std::memcpy(&slot, bytes, sizeof slot);
    return true;
}

void TPieceSlot::WriteArenaRecord(char *at, std::string_view piece, const TPieceVerdict &verdict)
{
    const THeader header{static_cast<uint32_t>(piece.size()), static_cast<uint32_t>(verdict.Entry.size())};
    std::memcpy(at, &header, kHeaderSize);
    if (!piece.empty())
        std::memcpy(at + kHeaderSize, piece.data(), piece.size());
    if (!verdict.Entry.empty())
        std::memcpy(at + kHeaderSize + piece.size(), verdict.Entry.data(), verdict.Entry.size());
}

TPieceSlot TPieceSlot::MakeInArena(uint32_t offset, uint64_t hash, const TPieceVerdict &verdict)
{
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &offset, 4);
    // The hash is kept because the piece is not in the slot; HashOf reads it back when Reindex
    // places the slot again.
    std::memcpy(bytes + 4, &hash, 8);
    bytes[12] = kInArena;
    bytes[13] = Flags(verdict);
    TPieceSlot slot;
    std::memcpy(&slot, bytes, sizeof slot);
    return slot;
}
