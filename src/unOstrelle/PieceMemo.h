// TPieceMemo: what the engine concluded about each distinct piece of a split sentence, kept
// compactly: every piece with its verdict in one byte arena, found through an open-addressing
// index of 4-byte slots (an 8-bit hash tag and the record's place in the arena), so a lookup
// touches one slot line and the piece's own bytes, and the index of a large vocabulary stays
// small enough for the processor's nearer caches.
// Tested through tests/unOstrelle/TokenizeTest.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>


/// The conclusion about one piece: its token ("_" when skipped), whether it counts as two
/// words, and whether the token is a new word.
struct TPieceVerdict {
    std::string_view Entry;  // valid until the next Remember
    bool Contraction = false;
    bool IsNew = false;
};

class TPieceMemo {
public:
    /// A memo that starts afresh before holding more than `maxRecords` pieces or `maxArenaBytes`
    /// bytes (at most kArenaLimit).
    explicit TPieceMemo(size_t maxRecords = size_t{1} << 19, size_t maxArenaBytes = size_t{1} << 25)
        : FMaxRecords(maxRecords), FMaxArenaBytes(maxArenaBytes < kArenaLimit ? maxArenaBytes : kArenaLimit) {}
    /// The hash under which `piece` is remembered; its low bits pick the slot, its high bits the tag.
    static uint64_t Hash(std::string_view piece)
    {
        return std::hash<std::string_view>()(piece);
    }
    /// Asks the processor to fetch where a piece of hash `hash` would be found, ahead of Find.
    void Prefetch(uint64_t hash) const
    {
        if (!FSlots.empty())
            __builtin_prefetch(&FSlots[hash & FMask]);
    }
    /// Whether `piece`, of hash `hash`, was remembered; if so `verdict` holds what was concluded.
    bool Find(std::string_view piece, uint64_t hash, TPieceVerdict &verdict) const;
    /// Remembers `verdict` for a piece not remembered yet; returns it as stored. When the memo is
    /// full it starts afresh first; a piece too long for the memo is not remembered.
    TPieceVerdict Remember(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict);

private:
    // A slot: the tag in the top 8 bits, the record's offset in 4-byte units in the low 24 bits.
    static constexpr uint32_t kEmpty = UINT32_MAX;
    static constexpr size_t kAlign = 4;
    static constexpr size_t kArenaLimit = (size_t{1} << 24) * kAlign - kAlign;
    static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 56); }

    /// An arena record, starting at a multiple of kAlign: this header, then the piece's bytes,
    /// then the entry's bytes.
    struct THeader {
        uint32_t PieceLength;
        uint32_t EntryLength;
        uint8_t Flags;
    };
    static constexpr uint8_t kContraction = 1;
    static constexpr uint8_t kNew = 2;
    static constexpr size_t kHeaderSize = 9;

    THeader HeaderAt(size_t offset) const;
    TPieceVerdict VerdictAt(size_t offset, const THeader &header) const;
    /// Resizes the index to `slots` slots (a power of two) and indexes every record of the arena again.
    void Reindex(size_t slots);
    /// Puts the record at `offset` into the index under `hash`.
    void Insert(uint64_t hash, size_t offset);

    size_t FMaxRecords;
    size_t FMaxArenaBytes;
    std::string FArena;
    std::string FOversizeEntry;  // the entry of the last piece too long to be remembered
    std::vector<uint32_t> FSlots;  // the records by the hash of their piece
    size_t FMask = 0;
    size_t FCount = 0;
};
