// Sentence analysis: split the sentence into pieces, classify them, count its length and
// collect its new words. Tested by tests/unOstrelle/TokenizeTest.cpp.
#include <string_view>

#include "ComFunc/AnsiCase.h"
#include "unOstrelle/PieceRules.h"
#include "unOstrelle/SentenceAnalyser.h"
#include "unOstrelle/Utf8.h"

namespace {

constexpr size_t kMinWordLength = 3;
const std::string kSkipMarker = "_";

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

TSentenceAnalyser::TSentenceAnalyser(const TLemmatiser &lemmatiser,
                                     std::shared_ptr<const THashedStringList> wordList,
                                     std::shared_ptr<const THashedStringList> ignoreList)
    : FLemmatiser(lemmatiser), FWordList(std::move(wordList)), FIgnoreList(std::move(ignoreList))
{
}

// Defined ahead of its callers so that a verdict found in the memo stays in registers.
inline TPieceVerdict TSentenceAnalyser::VerdictOf(std::string_view piece, uint64_t hash)
{
    TPieceVerdict verdict;
    if (FPieceMemo.Find(piece, hash, verdict))
        return verdict;
    return ClassifyAndRemember(piece, hash);
}

template <class TOnPiece> int32_t TSentenceAnalyser::Analyse(const std::string &sentence, TOnPiece &&onPiece)
{
    // UTF-8 text is analysed with its typographic marks read as ASCII ones.
    const std::string &analysed =
        FEncoding == TTextEncoding::Utf8 ? AnalysedText(sentence, FMapped) : sentence;
    int32_t count = 0;
    // The memo's slots of a batch of pieces are fetched together, so that their cache misses overlap.
    auto classify = [&](TSentencePieces::TBatch batch) {
        uint64_t hashes[TSentencePieces::kBatchPieces];
        for (size_t i = 0; i < batch.size(); ++i) {
            hashes[i] = TPieceMemo::Hash(batch[i]);
            FPieceMemo.Prefetch(hashes[i]);
        }
        for (size_t i = 0; i < batch.size(); ++i) {
            const TPieceVerdict verdict = VerdictOf(batch[i], hashes[i]);
            count += verdict.Contraction ? 2 : 1;
            onPiece(verdict);
        }
    };
    FPieces.Split(analysed, classify);
    return count;
}

void TSentenceAnalyser::MarkSentence(TSentInfo &info)
{
    int32_t newWords = 0;
    info.SenLen = Analyse(info.Sentence, [&](const TPieceVerdict &verdict) {
        if (!verdict.IsNew)
            return;
        info.NewWordList += '|';
        info.NewWordList += verdict.Entry;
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
    return FPieceMemo.Remember(piece, hash, verdict);
}

bool TSentenceAnalyser::IsNewWord(const std::string &word) const
{
    return !FWordList->Contains(word) && !FWordList->Contains(BaseForm(FLemmatiser, LowerAsciiLetters(word)));
}

bool TSentenceAnalyser::IsSkipped(const std::string &piece) const
{
    return piece.size() < kMinWordLength || HasDigit(piece) || IsNumberCompound(piece) ||
        !IsAsciiLetter(piece[0]) || FIgnoreList->Contains(piece);
}
