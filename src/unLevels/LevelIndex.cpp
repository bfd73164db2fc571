// Classifying the pieces of a run's sentences by level, each distinct piece once.
#include <algorithm>
#include <cstring>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/ByteHash.h"
#include "unLevels/LevelIndex.h"
#include "unOstrelle/PieceRules.h"
#include "unOstrelle/Utf8.h"
#include "unProfile/ProfileText.h"

namespace {

/// The shortest word the marking looks up.
constexpr size_t kMinWordLength = 3;

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

TLevelIndex::TLevelIndex(std::shared_ptr<const TLevelSet> set,
                         std::shared_ptr<const THashedStringList> ignoreList, TBaseFormOf baseFormOf)
    : FSet(std::move(set)), FIgnoreList(std::move(ignoreList)), FBaseFormOf(std::move(baseFormOf))
{
}

// Pieces are cached by their exact bytes. A cache hit needs the hash, the length and the text to
// match. On a miss, the piece's edge marks are stripped and its word is classified through
// TypeOfWord. Pieces that differ only in edge marks or letter case therefore share one type.
uint32_t TLevelIndex::TypeOfPiece(std::string_view piece)
{
    const uint64_t hash = HashBytes(piece);
    const uint32_t known = FPieceIndex.Find(hash, [&](uint32_t at) {
        const TPieceRecord &record = FPieceRecords[at];
        return record.Length == piece.size() && record.Text(FPieceText) == piece;
    });
    if (known != TOpenIndex::kNone)
        return FPieceRecords[known].Type;
    const uint32_t type = TypeOfWord(StripEdgeMarks(piece));
    const auto position = static_cast<uint32_t>(FPieceRecords.size());
    TPieceRecord &record = FPieceRecords.emplace_back();
    record.Type = type;
    record.Length = static_cast<uint32_t>(piece.size());
    // Short pieces are stored inside the record. Longer ones are appended to FPieceText, and the
    // record keeps their offset.
    if (piece.size() <= TPieceRecord::kInline) {
        std::memcpy(record.Inline, piece.data(), piece.size());
    } else {
        record.At = static_cast<uint32_t>(FPieceText.size());
        FPieceText.append(piece);
    }
    // The hash must be stored before Insert, because Insert reads stored hashes, possibly
    // including the new position's.
    FPieceHashes.push_back(hash);
    FPieceIndex.Insert(hash, position, [this](uint32_t at) { return FPieceHashes[at]; });
    return type;
}

// A case-insensitive lookup that never adds a type.
uint32_t TLevelIndex::FindType(std::string_view word) const
{
    return FTypeIndex.Find(UpperHash(word), [&](uint32_t at) { return UpperEqual(TypeWord(at), word); });
}

// Type numbers are dense and follow the order in which words are first met. Each word is
// classified only once.
uint32_t TLevelIndex::TypeOfWord(std::string_view word)
{
    const uint64_t hash = UpperHash(word);
    const uint32_t known = FTypeIndex.Find(hash, [&](uint32_t at) { return UpperEqual(TypeWord(at), word); });
    if (known != TOpenIndex::kNone)
        return known;
    const auto type = static_cast<uint32_t>(FTypes.size());
    FTypes.push_back(Classify(word));
    FTypeAt.push_back(static_cast<uint32_t>(FTypeText.size()));
    FTypeLength.push_back(static_cast<uint32_t>(word.size()));
    FTypeText.append(word);
    FTypeHashes.push_back(hash);
    FTypeIndex.Insert(hash, type, [this](uint32_t at) { return FTypeHashes[at]; });
    return type;
}

// Classify checks in this order: not checked, ignored, contraction, list lookup.
TLevelType TLevelIndex::Classify(std::string_view word) const
{
    const TLevelClasses classes = Classes();
    TLevelType type;
    // As the marking tells them: not checked, then ignored, then a contraction (two words).
    if (word.size() < kMinWordLength || HasDigit(word) || IsNumberCompound(word) || !IsAsciiLetter(word[0])) {
        type.Class = classes.NotChecked();
        return type;
    }
    if (FIgnoreList && FIgnoreList->Contains(word)) {
        type.Class = classes.Ignored();
        return type;
    }
    // A contraction is not checked, but it weighs 2 in token counts.
    if (IsContraction(word)) {
        type.Class = classes.NotChecked();
        type.Weight = 2;
        return type;
    }
    // The first list that holds the word as it stands or its base form.
    const TLevelPlace *place = FSet->Find(word);
    // The base form is tried only when the word is off every list or above the first level, since
    // nothing can beat level 0. It replaces the word's own place only when strictly easier. For
    // example, a word on level 2 whose base is on level 0 is classed as level 0.
    if ((place == nullptr || place->Level > 0) && FBaseFormOf) {
        const std::string base = FBaseFormOf(LowerAsciiLetters(word));
        const TLevelPlace *basePlace = FSet->Find(base);
        if (basePlace != nullptr && (place == nullptr || basePlace->Level < place->Level))
            place = basePlace;
    }
    if (place == nullptr) {
        type.Class = classes.OffList();
        return type;
    }
    type.Class = place->Level;
    type.Family = place->Family;
    return type;
}

// Gives the class of a word the index already knows. Otherwise it classifies the word without
// storing it.
uint16_t TLevelIndex::ClassOf(std::string_view word) const
{
    const uint32_t type = FindType(word);
    return type != TOpenIndex::kNone ? FTypes[type].Class : Classify(word).Class;
}

// Returns the first occurrence of the stripped piece that starts at or after `from`. `end` is set
// only when one is found; otherwise npos is returned.
size_t FindPieceWord(std::string_view sentence, bool utf8, std::string_view piece, size_t from, size_t &end)
{
    std::vector<TByteSpan> spans;
    FindNewWordSpans(sentence, StripEdgeMarks(piece), true, utf8, spans);
    for (const TByteSpan &span : spans)
        if (span.Begin >= from) {
            end = span.End;
            return span.Begin;
        }
    return std::string_view::npos;
}

// Builds the coloured spans of one sentence without adding types, skipping ignored and not-checked
// words. It uses the same forward cursor as AddSentence.
std::vector<TLevelSpan> TLevelIndex::Spans(std::string_view sentence, bool utf8) const
{
    const TLevelClasses classes = Classes();
    std::vector<TLevelSpan> spans;
    size_t cursor = 0;
    auto take = [&](TSentencePieces::TBatch batch) {
        for (const std::string_view piece : batch) {
            const uint16_t wordClass = ClassOf(StripEdgeMarks(piece));
            if (wordClass == classes.Ignored() || wordClass == classes.NotChecked())
                continue;
            size_t end;
            const size_t at = FindPieceWord(sentence, utf8, piece, cursor, end);
            if (at == std::string_view::npos)
                continue;
            spans.push_back(TLevelSpan{at, end, wordClass});
            cursor = end;
        }
    };
    TSentencePieces pieces;
    std::string mapped;
    // AnalysedText may put its text in `mapped`, so `mapped` is kept alive until Split is done.
    pieces.Split(AnalysedText(sentence, utf8 ? TTextEncoding::Utf8 : TTextEncoding::EightBit, mapped), take);
    return spans;
}
