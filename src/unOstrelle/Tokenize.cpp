// Sentence analysis: split the sentence into pieces, classify them, count its length and
// collect its new words. Tested by tests/unOstrelle/TokenizeTest.cpp.
#include <algorithm>
#include <bit>
#include <string_view>
#include <type_traits>

#include "ComFunc/AnsiCase.h"
#include "unOstrelle/PieceRules.h"
#include "unOstrelle/SentenceAnalyser.h"
#include "unOstrelle/Utf8.h"

namespace {

constexpr size_t kMinWordLength = 3;
// The shared piece memo: slots for the pieces of this many input bytes (about one distinct piece
// in 128 bytes for a corpus of some MB, fewer in larger ones), with bounds.
constexpr uint64_t kInputBytesPerPiece = 128;
constexpr size_t kFewestSharedSlots = size_t{1} << 14;
constexpr size_t kMostSharedSlots = size_t{1} << 20;
constexpr size_t kSharedSlotsUnknownInput = size_t{1} << 16;
constexpr size_t kSharedArenaBytesPerSlot = 8;
// UTF-8 sentences longer than this are mapped and split a part at a time.
constexpr size_t kMappedPartBytes = size_t{1} << 16;
const std::string kSkipMarker = "_";

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

TSharedVerdicts::TSharedVerdicts(size_t pieceSlots)
    : Pieces(pieceSlots, pieceSlots * kSharedArenaBytesPerSlot),
      LowerWords(pieceSlots / 2, pieceSlots / 2 * kSharedArenaBytesPerSlot)
{
}

void TSharedVerdicts::KnownBaseForms(std::span<TBaseFormQuery> queries) const
{
    // The words lie far apart in the memo: where those a few places on lie is fetched ahead.
    constexpr size_t kAhead = 16;
    uint64_t hashes[kAhead];
    const auto fetch = [&](size_t i) {
        hashes[i % kAhead] = TPieceMemo::Hash(queries[i].Lower);
        LowerWords.Prefetch(hashes[i % kAhead]);
    };
    for (size_t i = 0; i < std::min(kAhead, queries.size()); ++i)
        fetch(i);
    for (size_t i = 0; i < queries.size(); ++i) {
        const uint64_t hash = hashes[i % kAhead];
        if (i + kAhead < queries.size())
            fetch(i + kAhead);
        TPieceVerdict verdict;
        TBaseFormQuery &query = queries[i];
        query.Known = LowerWords.Find(query.Lower, hash, verdict);
        if (query.Known)
            query.Base.assign(verdict.Entry);
    }
}

size_t TSharedVerdicts::PieceSlotsFor(uint64_t inputBytes)
{
    if (inputBytes == 0)
        return kSharedSlotsUnknownInput;
    // 10 slots for each 7 pieces.
    const uint64_t slots = inputBytes / kInputBytesPerPiece / 7 * 10;
    return static_cast<size_t>(
        std::clamp<uint64_t>(std::bit_ceil(slots), kFewestSharedSlots, kMostSharedSlots));
}

TSentenceAnalyser::TSentenceAnalyser(const TLemmatiser &lemmatiser,
                                     std::shared_ptr<const THashedStringList> wordList,
                                     std::shared_ptr<const THashedStringList> ignoreList,
                                     std::shared_ptr<TSharedVerdicts> shared)
    : FLemmatiser(lemmatiser), FWordList(std::move(wordList)), FIgnoreList(std::move(ignoreList)),
      FShared(std::move(shared))
{
}

// Defined ahead of its callers so that a verdict found in the memo stays in registers.
template <class TMemo>
inline TPieceVerdict TSentenceAnalyser::VerdictOf(const TMemo &memo, std::string_view piece, uint64_t hash)
{
    TPieceVerdict verdict;
    if (memo.Find(piece, hash, verdict))
        return verdict;
    // What the shared memo had no room for is in this analyser's own.
    if constexpr (std::is_same_v<TMemo, TSharedPieceMemo>)
        if (FPieceMemo.Find(piece, hash, verdict))
            return verdict;
    return ClassifyAndRemember(piece, hash);
}

template <class TOnPiece> int32_t TSentenceAnalyser::Analyse(std::string_view sentence, TOnPiece &&onPiece)
{
    int32_t count = 0;
    // The memo's slots of a batch of pieces are fetched together, so that their cache misses overlap.
    // The loop is made once for the shared memo and once for the analyser's own.
    auto classifyWith = [&](const auto &memo, TSentencePieces::TBatch batch) {
        uint64_t hashes[TSentencePieces::kBatchPieces];
        for (size_t i = 0; i < batch.size(); ++i) {
            hashes[i] = TPieceMemo::Hash(batch[i]);
            memo.Prefetch(hashes[i]);
        }
        for (size_t i = 0; i < batch.size(); ++i) {
            const TPieceVerdict verdict = VerdictOf(memo, batch[i], hashes[i]);
            count += verdict.Contraction ? 2 : 1;
            onPiece(verdict);
        }
    };
    auto classify = [&](TSentencePieces::TBatch batch) {
        if (FShared)
            classifyWith(FShared->Pieces, batch);
        else
            classifyWith(FPieceMemo, batch);
    };
    // Text is analysed with its typographic marks read as ASCII ones. A long sentence is mapped a
    // part at a time, so that it is never copied whole; in UTF-8 a part ends before an ASCII byte,
    // where no character (and so no mark) can be cut.
    if (sentence.size() <= kMappedPartBytes) {
        FPieces.Split(AnalysedText(sentence, FEncoding, FMapped), classify);
        return count;
    }
    while (!sentence.empty()) {
        size_t end = std::min(sentence.size(), kMappedPartBytes);
        while (FEncoding == TTextEncoding::Utf8 && end < sentence.size() &&
               static_cast<unsigned char>(sentence[end]) >= 0x80)
            ++end;
        FPieces.Feed(AnalysedText(sentence.substr(0, end), FEncoding, FMapped), classify);
        sentence.remove_prefix(end);
    }
    FPieces.Finish(classify);
    return count;
}

void TSentenceAnalyser::MarkSentence(std::string_view sentence, TSentInfo &info)
{
    int32_t newWords = 0;
    info.SenLen = Analyse(sentence, [&](const TPieceVerdict &verdict) {
        if (!verdict.IsNew)
            return;
        info.NewWordList += '|';
        info.NewWordList += verdict.Entry;
        info.NewWordSlots.push_back(verdict.SharedSlot);
        ++newWords;
    });
    info.NewWordCount = newWords;
    if (newWords > 0)
        info.NewWordList.erase(0, 1);
}

int32_t TSentenceAnalyser::Tokenize(const std::string &sentence)
{
    FTokens.clear();
    return Analyse(sentence, [this](const TPieceVerdict &verdict) { FTokens.emplace_back(verdict.Entry); });
}

TPieceVerdict TSentenceAnalyser::ClassifyAndRemember(std::string_view piece, uint64_t hash)
{
    TPieceVerdict verdict;
    std::string entry = StripEdgeMarks(piece);
    if (IsSkipped(entry))
        entry = kSkipMarker;
    if (IsContraction(entry)) {
        entry = kSkipMarker;
        verdict.Contraction = true;
    }
    verdict.IsNew = !entry.starts_with(kSkipMarker) && IsNewWord(entry);
    verdict.Entry = entry;
    TPieceVerdict stored;
    if (FShared && FShared->Pieces.Remember(piece, hash, verdict, stored))
        return stored;
    return FPieceMemo.Remember(piece, hash, verdict);
}

bool TSentenceAnalyser::IsNewWord(const std::string &word)
{
    if (FWordList->Contains(word))
        return false;
    // The answer depends on the word in lower case only (the list ignores letter case), so the
    // lemmatiser is asked once for all the pieces that clean to one word in any letter case.
    const std::string lower = LowerAsciiLetters(word);
    const uint64_t hash = TPieceMemo::Hash(lower);
    TPieceVerdict verdict;
    if ((FShared && FShared->LowerWords.Find(lower, hash, verdict)) ||
        FLowerWordMemo.Find(lower, hash, verdict))
        return verdict.IsNew;
    const std::string base = BaseForm(FLemmatiser, lower);
    verdict.Entry = base;
    verdict.IsNew = !FWordList->Contains(base);
    TPieceVerdict stored;
    if (!(FShared && FShared->LowerWords.Remember(lower, hash, verdict, stored)))
        FLowerWordMemo.Remember(lower, hash, verdict);
    return verdict.IsNew;
}

bool TSentenceAnalyser::IsSkipped(const std::string &piece) const
{
    return piece.size() < kMinWordLength || HasDigit(piece) || IsNumberCompound(piece) ||
        !IsAsciiLetter(piece[0]) || FIgnoreList->Contains(piece);
}
