// TPieceMemo: what the engine concluded about each distinct piece of a split sentence, kept
// compactly in an open-addressing index of 16-byte slots. A piece of up to 12 bytes whose entry
// is "_" or a part of the piece itself (nearly all of them) is held in its slot whole, so finding
// it touches one cache line; other pieces are held in a byte arena that their slot points to.
// Tested through tests/unOstrelle/PieceMemoTest.cpp and tests/unOstrelle/TokenizeTest.cpp.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ComFunc/ByteHash.h"

static_assert(std::endian::native == std::endian::little, "the memo's slots are read as little-endian words");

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
    /// bytes of pieces that do not fit their slots (at most 4 GB).
    explicit TPieceMemo(size_t maxRecords = size_t{1} << 19, size_t maxArenaBytes = size_t{1} << 25)
        : FMaxRecords(maxRecords), FMaxArenaBytes(maxArenaBytes < kArenaLimit ? maxArenaBytes : kArenaLimit)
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
    /// Whether `piece`, of hash `hash`, was remembered; if so `verdict` holds what was concluded.
    bool Find(std::string_view piece, uint64_t hash, TPieceVerdict &verdict) const
    {
        if (FCount == 0)
            return false;
        // A piece short enough for a slot is compared with the slot's bytes at once; any piece may
        // also be held in the arena, found by its full hash first. Defined here so that the verdict
        // reaches the caller in registers.
        const bool fitsSlot = piece.size() <= kInlineBytes;
        const TKey key = fitsSlot ? KeyOf(piece) : TKey{};
        for (size_t slot = hash & FMask;; slot = (slot + 1) & FMask) {
            const TSlot &probe = FSlots[slot];
            if (fitsSlot && probe.Low == key.Low && (probe.High & kKeyMask) == key.High) {
                verdict = VerdictIn(probe);
                return true;
            }
            if (!IsUsed(probe))
                return false;
            if (Byte(probe, 12) == kInArena && HashInArena(probe) == hash &&
                ArenaPiece(ArenaOffset(probe)) == piece) {
                verdict = VerdictIn(probe);
                return true;
            }
        }
    }
    /// Remembers `verdict` for a piece not remembered yet; returns it as stored. When the memo is
    /// full it starts afresh first; a piece too long for the memo is not remembered.
    TPieceVerdict Remember(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict);

private:
    static constexpr size_t kInlineBytes = 12;
    static constexpr size_t kArenaLimit = UINT32_MAX;

    // A slot as two little-endian words. Bytes 0-11: the piece, zero-padded (held in the slot),
    // or the arena offset (bytes 0-3) and the low 64 bits of the hash (bytes 4-11); byte 12: the
    // piece's length, or kInArena; byte 13: flags; bytes 14 and 15: where the entry starts in the
    // piece and its length.
    struct TSlot {
        uint64_t Low = 0;
        uint64_t High = 0;
    };
    using TKey = TSlot;  // a piece as its slot would hold it, used and without verdict
    static constexpr uint8_t kInArena = 0xFF;
    static constexpr uint8_t kUsed = 1;
    static constexpr uint8_t kContraction = 2;
    static constexpr uint8_t kNew = 4;
    static constexpr uint8_t kSkipped = 8;  // the entry is "_"
    static constexpr uint64_t kKeyMask =
        ((uint64_t{1} << 40) - 1) | (uint64_t{kUsed} << 40);  // piece bytes, length, used

    template <class TWord> static TWord Load(const char *at)
    {
        TWord word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    /// `piece` (at most kInlineBytes long) as its slot would hold it. The bytes are read with a
    /// few overlapping loads straight from the piece, never through a byte buffer, which would
    /// stall the reading of whole words back.
    static TKey KeyOf(std::string_view piece)
    {
        const char *const p = piece.data();
        const size_t n = piece.size();
        uint64_t low = 0;
        uint64_t high = 0;
        if (n >= 8) {
            low = Load<uint64_t>(p);
            if (n > 8)
                high = Load<uint32_t>(p + n - 4) >> (12 - n) * 8;
        } else if (n >= 4) {
            low = Load<uint32_t>(p) | uint64_t{Load<uint32_t>(p + n - 4)} << (n - 4) * 8;
        } else if (n > 0) {
            low = uint64_t{static_cast<unsigned char>(p[0])} |
                uint64_t{static_cast<unsigned char>(p[n / 2])} << n / 2 * 8 |
                uint64_t{static_cast<unsigned char>(p[n - 1])} << (n - 1) * 8;
        }
        return TKey{low, high | uint64_t{n} << 32 | uint64_t{kUsed} << 40};
    }
    static uint8_t Byte(const TSlot &slot, size_t index)
    {
        return static_cast<uint8_t>((index < 8 ? slot.Low >> index * 8 : slot.High >> (index - 8) * 8) &
                                    0xFF);
    }
    static bool IsUsed(const TSlot &slot) { return (Byte(slot, 13) & kUsed) != 0; }
    static uint64_t HashInArena(const TSlot &slot) { return slot.Low >> 32 | slot.High << 32; }
    static size_t ArenaOffset(const TSlot &slot) { return static_cast<uint32_t>(slot.Low); }

    /// An arena record: this header, then the piece's bytes, then the entry's bytes.
    struct THeader {
        uint32_t PieceLength;
        uint32_t EntryLength;
    };
    static constexpr size_t kHeaderSize = sizeof(THeader);

    THeader HeaderAt(size_t offset) const;
    std::string_view ArenaPiece(size_t offset) const;
    /// The verdict that `slot` holds.
    TPieceVerdict VerdictIn(const TSlot &slot) const
    {
        const uint8_t flags = Byte(slot, 13);
        TPieceVerdict verdict{std::string_view(), (flags & kContraction) != 0, (flags & kNew) != 0};
        if (flags & kSkipped)
            verdict.Entry = std::string_view("_", 1);
        else if (Byte(slot, 12) == kInArena)
            verdict.Entry = ArenaEntry(ArenaOffset(slot));
        else
            verdict.Entry =
                std::string_view(reinterpret_cast<const char *>(&slot) + Byte(slot, 14), Byte(slot, 15));
        return verdict;
    }
    /// The entry of the arena record at `offset`.
    std::string_view ArenaEntry(size_t offset) const;
    /// The slot for `piece` and `verdict`, its record added to the arena when the slot cannot hold it;
    /// false when the arena has no room for it.
    bool MakeSlot(std::string_view piece, uint64_t hash, const TPieceVerdict &verdict, TSlot &slot);
    /// The hash under which the piece of `slot` is remembered.
    uint64_t HashOf(const TSlot &slot) const;
    /// Resizes the index to `slots` slots (a power of two) and puts every slot in again.
    void Reindex(size_t slots);
    /// Puts `slot` into the index under `hash`; returns where.
    size_t Insert(uint64_t hash, const TSlot &slot);
    /// Forgets every piece.
    void Restart();

    size_t FMaxRecords;
    size_t FMaxArenaBytes;
    std::string FArena;
    std::string FOversizeEntry;  // the entry of the last piece too long to be remembered
    std::vector<TSlot> FSlots;   // the pieces by their hash
    size_t FMask = 0;
    size_t FCount = 0;
};
