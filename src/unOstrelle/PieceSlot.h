// TPieceSlot: one remembered piece and the verdict on it in 16 bytes, as the piece memos
// (PieceMemo.h, SharedPieceMemo.h) hold them. A piece of up to 12 bytes whose entry is "_" or a
// part of the piece itself (nearly all of them) is held in its slot whole, so finding it touches
// one cache line; any other piece is held in a byte arena of its memo, which its slot points to.
// Tested through tests/unOstrelle/PieceMemoTest.cpp and tests/unOstrelle/SharedPieceMemoTest.cpp.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "the memo's slots are read as little-endian words");

/// The conclusion about one piece: its token ("_" when skipped), whether it counts as two
/// words, and whether the token is a new word.
struct TPieceVerdict {
    std::string_view Entry;  // valid as long as the memo that handed it out says
    bool Contraction = false;
    bool IsNew = false;
    /// Where a shared memo (SharedPieceMemo.h) holds the piece, + 1: a number that stands for this
    /// piece alone in that memo; 0 when the verdict came from elsewhere.
    uint32_t SharedSlot = 0;
};

/// A slot as two little-endian words. Bytes 0-11: the piece, zero-padded (held in the slot), or
/// the arena offset (bytes 0-3) and the low 64 bits of the hash (bytes 4-11); byte 12: the
/// piece's length, or kInArena; byte 13: flags; bytes 14 and 15: where the entry starts in the
/// piece and its length. An unused slot is all zero.
struct TPieceSlot {
    uint64_t Low = 0;
    uint64_t High = 0;

    static constexpr size_t kInlineBytes = 12;
    /// The largest arena a slot can point into.
    static constexpr size_t kArenaLimit = UINT32_MAX;
    /// The bit of High that every used slot has set.
    static constexpr uint64_t kUsedBit = uint64_t{1} << 40;

    /// `piece` as its slot would hold it, used and without verdict, to be compared with slots by
    /// MatchesKey; only for a piece that fits a slot.
    static TPieceSlot KeyOf(std::string_view piece)
    {
        // The bytes are read with a few overlapping loads straight from the piece, never through
        // a byte buffer, which would stall the reading of whole words back.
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
        return TPieceSlot{low, high | uint64_t{n} << 32 | kUsedBit};
    }
    static bool FitsSlot(std::string_view piece) { return piece.size() <= kInlineBytes; }

    bool IsUsed() const { return (High & kUsedBit) != 0; }
    /// Whether this slot holds the piece that `key` (KeyOf) stands for.
    bool MatchesKey(const TPieceSlot &key) const { return Low == key.Low && (High & kKeyMask) == key.High; }
    /// Whether this slot points to the arena record of `piece`, of hash `hash`, in `arena`.
    bool MatchesInArena(std::string_view piece, uint64_t hash, const char *arena) const
    {
        return InArena() && HashInArena() == hash && ArenaPiece(arena, ArenaOffset()) == piece;
    }
    /// Whether this slot holds `piece`, of hash `hash`; `key` is KeyOf(piece) when `fitsSlot`.
    bool Holds(std::string_view piece, uint64_t hash, bool fitsSlot, const TPieceSlot &key,
               const char *arena) const
    {
        return (fitsSlot && MatchesKey(key)) || MatchesInArena(piece, hash, arena);
    }
    /// The verdict this slot holds; `stored` is where the piece's bytes lie, the slot or the piece
    /// itself (an entry held in the slot is viewed there), `arena` the memo's arena.
    TPieceVerdict VerdictIn(const void *stored, const char *arena) const
    {
        const uint8_t flags = Byte(13);
        TPieceVerdict verdict{std::string_view(), (flags & kContraction) != 0, (flags & kNew) != 0};
        if (flags & kSkipped)
            verdict.Entry = std::string_view("_", 1);
        else if (InArena())
            verdict.Entry = ArenaEntry(arena, ArenaOffset());
        else
            verdict.Entry = std::string_view(static_cast<const char *>(stored) + Byte(14), Byte(15));
        return verdict;
    }
    /// The hash under which the piece of this slot is remembered, `hashOf` being the memo's hash.
    template <class THashOf> uint64_t HashOf(THashOf &&hashOf) const
    {
        if (InArena())
            return HashInArena();
        return hashOf(std::string_view(reinterpret_cast<const char *>(this), Byte(12)));
    }

    /// The slot holding `piece` and `verdict` whole; false when they do not fit one.
    static bool MakeInline(std::string_view piece, const TPieceVerdict &verdict, TPieceSlot &slot);
    /// Bytes of the arena record of `piece` and `verdict`.
    static size_t ArenaRecordBytes(std::string_view piece, const TPieceVerdict &verdict)
    {
        return kHeaderSize + piece.size() + verdict.Entry.size();
    }
    /// Writes the arena record of `piece` and `verdict` at `at` (ArenaRecordBytes long).
    static void WriteArenaRecord(char *at, std::string_view piece, const TPieceVerdict &verdict);
    /// The slot that points to the arena record at `offset` of `piece`, of hash `hash`.
    static TPieceSlot MakeInArena(uint32_t offset, uint64_t hash, const TPieceVerdict &verdict);

private:
    static constexpr uint8_t kInArena = 0xFF;
    static constexpr uint8_t kUsed = 1;
    static constexpr uint8_t kContraction = 2;
    static constexpr uint8_t kNew = 4;
    static constexpr uint8_t kSkipped = 8;                                      // the entry is "_"
    static constexpr uint64_t kKeyMask = ((uint64_t{1} << 40) - 1) | kUsedBit;  // piece bytes, length, used
    static_assert(kUsedBit == uint64_t{kUsed} << 40);

    /// An arena record: this header, then the piece's bytes, then the entry's bytes.
    struct THeader {
        uint32_t PieceLength;
        uint32_t EntryLength;
    };
    static constexpr size_t kHeaderSize = sizeof(THeader);

    template <class TWord> static TWord Load(const char *at)
    {
        TWord word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    static uint8_t Flags(const TPieceVerdict &verdict);
    uint8_t Byte(size_t index) const
    {
        return static_cast<uint8_t>((index < 8 ? Low >> index * 8 : High >> (index - 8) * 8) & 0xFF);
    }
    bool InArena() const { return Byte(12) == kInArena; }
    uint64_t HashInArena() const { return Low >> 32 | High << 32; }
    size_t ArenaOffset() const { return static_cast<uint32_t>(Low); }
    static THeader HeaderAt(const char *arena, size_t offset)
    {
        THeader header;
        std::memcpy(&header, arena + offset, kHeaderSize);
        return header;
    }
    static std::string_view ArenaPiece(const char *arena, size_t offset)
    {
        return std::string_view(arena + offset + kHeaderSize, HeaderAt(arena, offset).PieceLength);
    }
    static std::string_view ArenaEntry(const char *arena, size_t offset)
    {
        const THeader header = HeaderAt(arena, offset);
        return std::string_view(arena + offset + kHeaderSize + header.PieceLength, header.EntryLength);
    }
};
