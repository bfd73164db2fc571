// TLevelIndex: the level of every running word of a run, worked out once for each distinct piece
// of its sentences. Sentences are split as the marking splits them (TSentencePieces, typographic
// marks of UTF-8 text read as ASCII ones), each piece cleaned and classified as the marking
// classifies it: not checked (too short, a digit, a hyphenated number, not beginning with a letter,
// a contraction, which counts as two words), ignored (on the ignore list), or a word, whose level
// is the first list of the set that holds it as it stands or in its base form, or off-list.
// Words equal by the lookup rule (letter case ignored) are one type. Tested by
// tests/unLevels/LevelRunTest.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "unLevels/LevelLists.h"
#include "unOstrelle/OpenIndex.h"
#include "unOstrelle/SentencePieces.h"
#include "unOstrelle/TextEncoding.h"
#include "unOstrelle/Utf8.h"
#include "unOstrelle/WordList.h"

/// The classes of running words of a set of `levels` levels: 0 to levels - 1 for the levels, then
/// these three.
struct TLevelClasses {
    size_t Levels = 0;
    uint16_t Ignored() const { return static_cast<uint16_t>(Levels); }
    uint16_t NotChecked() const { return static_cast<uint16_t>(Levels + 1); }
    uint16_t OffList() const { return static_cast<uint16_t>(Levels + 2); }
    /// The number of classes: the rows of a level table.
    size_t Count() const { return Levels + 3; }
};

/// One distinct word (type) of a run.
struct TLevelType {
    uint16_t Class = 0;
    uint8_t Weight = 1;            // running words it counts as: 2 for a contraction
    uint32_t Family = UINT32_MAX;  // its family in the level set, when it is at a level
};

/// A word of a sentence: where it stands and its class.
struct TLevelSpan {
    size_t Begin;
    size_t End;
    uint16_t Class;
};

/// Where the word of `piece` (a piece of `sentence` as the analysis reads it), cleaned of its
/// marks, next stands in `sentence` (UTF-8 when `utf8`) from `from` on, not inside a longer word:
/// its first byte, and its end in `end`; npos when nowhere.
size_t FindPieceWord(std::string_view sentence, bool utf8, std::string_view piece, size_t from, size_t &end);

class TLevelIndex {
public:
    /// The base form of a word lower-cased in A to Z (the lemmatiser's, or the word when not known).
    using TBaseFormOf = std::function<std::string(std::string_view lower)>;

    /// Grades by `set`, with the words of `ignoreList` ignored; `baseFormOf` may be empty (the
    /// words are then looked up as they stand only).
    TLevelIndex(std::shared_ptr<const TLevelSet> set, std::shared_ptr<const THashedStringList> ignoreList,
                TBaseFormOf baseFormOf);
    TLevelIndex(const TLevelIndex &) = delete;
    TLevelIndex &operator=(const TLevelIndex &) = delete;

    const TLevelSet &Set() const { return *FSet; }
    TLevelClasses Classes() const { return TLevelClasses{FSet->Size()}; }
    /// Lets go of the base forms (once the lemmatiser is gone): words not met are then looked up
    /// as they stand only.
    void DropBaseForms() { FBaseFormOf = nullptr; }

    /// Hands the type number of each piece of `sentence`, in order, to `onPiece(piece, type)`,
    /// remembering the pieces first met; `piece` views the analysed text and lasts for the call.
    template <class TOnPiece> void Split(std::string_view sentence, bool utf8, TOnPiece &&onPiece)
    {
        auto take = [&](TSentencePieces::TBatch batch) {
            for (const std::string_view piece : batch)
                onPiece(piece, TypeOfPiece(piece));
        };
        FPieces.Split(AnalysedText(sentence, utf8 ? TTextEncoding::Utf8 : TTextEncoding::EightBit, FMapped),
                      take);
    }
    /// The number of types met.
    size_t Types() const { return FTypes.size(); }
    const TLevelType &Type(uint32_t type) const { return FTypes[type]; }
    /// The type's word as first met (cleaned of its marks).
    std::string_view TypeWord(uint32_t type) const
    {
        return std::string_view(FTypeText).substr(FTypeAt[type], FTypeLength[type]);
    }
    /// The type of `word` (a cleaned word) when it was met, else UINT32_MAX.
    uint32_t FindType(std::string_view word) const;
    /// The class of `word` (a cleaned word): of its type when met, else worked out afresh.
    uint16_t ClassOf(std::string_view word) const;
    /// The words of `sentence` that stand at a level or off the lists, with their classes, where
    /// they stand in it; the other pieces are left out. Reads only what was remembered.
    std::vector<TLevelSpan> Spans(std::string_view sentence, bool utf8) const;

private:
    /// The type of `piece`, remembered when first met.
    uint32_t TypeOfPiece(std::string_view piece);
    /// The type of the cleaned word `word`, made when first met.
    uint32_t TypeOfWord(std::string_view word);
    /// How `word` (cleaned) is classified.
    TLevelType Classify(std::string_view word) const;

    std::shared_ptr<const TLevelSet> FSet;
    std::shared_ptr<const THashedStringList> FIgnoreList;
    TBaseFormOf FBaseFormOf;
    TSentencePieces FPieces;
    std::string FMapped;
    /// A piece met and its type: a short piece held whole, a longer one in FPieceText, so that a
    /// piece met again is mostly found in one cache line.
    struct TPieceRecord {
        static constexpr size_t kInline = 16;
        uint32_t Type;
        uint32_t Length;
        union {
            char Inline[kInline];
            uint32_t At;  // in FPieceText, when longer
        };
        std::string_view Text(const std::string &longPieces) const
        {
            return Length <= kInline ? std::string_view(Inline, Length)
                                     : std::string_view(longPieces).substr(At, Length);
        }
    };
    // The pieces met, each once, and their hashes by position.
    std::vector<TPieceRecord> FPieceRecords;
    std::string FPieceText;
    std::vector<uint64_t> FPieceHashes;
    TOpenIndex FPieceIndex;
    // The types met: their words in FTypeText, by UpperHash.
    std::string FTypeText;
    std::vector<uint32_t> FTypeAt, FTypeLength;
    std::vector<TLevelType> FTypes;
    std::vector<uint64_t> FTypeHashes;
    TOpenIndex FTypeIndex;
};
