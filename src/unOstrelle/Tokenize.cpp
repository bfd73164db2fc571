// Sentence analysis: normalise, split and classify the pieces of a sentence, count its length
// and collect its new words. Every pattern operation goes through TComFunc.
// Tested by tests/unOstrelle/TokenizeTest.cpp.
#include <string_view>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/ComFunc.h"
#include "unOstrelle/EnginePatterns.h"
#include "unOstrelle/Utf8.h"
#include "unOstrelle/SentenceAnalyser.h"

namespace {

constexpr size_t kMinWordLength = 3;
const std::string kSkipMarker = "_";
const std::string kSpace = " ";
const std::string kPossessive = "'s";
const std::string kPossessiveApart = " 's";

/// `text` with one space added at each end.
std::string Padded(std::string_view text)
{
    std::string padded;
    padded.reserve(text.size() + 2);
    padded += ' ';
    padded += text;
    padded += ' ';
    return padded;
}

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

void TSentenceAnalyser::MarkSentence(TSentInfo &info)
{
    info.SenLen = Tokenize(info.Sentence);
    int32_t newWords = 0;
    for (size_t i = 0; i < FTokens.size(); ++i) {
        if (!FTokenIsNew[i])
            continue;
        info.NewWordList += '|';
        info.NewWordList += FTokens[i];
        ++newWords;
    }
    info.NewWordCount = newWords;
    if (newWords > 0)
        info.NewWordList.erase(0, 1);
}

// Defined ahead of its one caller so that a verdict found in the memo stays in registers.
inline TPieceVerdict TSentenceAnalyser::VerdictOf(std::string_view piece, uint64_t hash)
{
    TPieceVerdict verdict;
    if (FPieceMemo.Find(piece, hash, verdict))
        return verdict;
    return ClassifyAndRemember(piece, hash);
}

int32_t TSentenceAnalyser::Tokenize(const std::string &sentence)
{
    // UTF-8 text is analysed with its typographic marks read as ASCII ones.
    const std::string &analysed =
        FEncoding == TTextEncoding::Utf8 ? AnalysedText(sentence, FMapped) : sentence;
    // Two buffers kept across sentences take the steps in turn, so normalising allocates nothing.
    TComFunc::RegexReplace(analysed, kBracketPattern, kSpace, false, FNormalised);
    FPadded.assign(1, ' ');
    FPadded += FNormalised;
    FPadded += ' ';
    TComFunc::RegexReplace(FPadded, kLoneMarkPattern, kSpace, false, FNormalised);
    TComFunc::RegexReplace(FNormalised, kPossessive, kPossessiveApart, false, FPadded);
    TComFunc::CollapseSpacesInPlace(FPadded);
    FPieces.clear();
    TComFunc::RegexSplit(FPadded, kSpace, FPieces);

    // The memo's slots of all pieces are fetched together, so that their cache misses overlap.
    FPieceHashes.clear();
    for (std::string_view piece : FPieces) {
        FPieceHashes.push_back(TPieceMemo::Hash(piece));
        FPieceMemo.Prefetch(FPieceHashes.back());
    }
    FTokens.resize(FPieces.size());
    FTokenIsNew.resize(FPieces.size());
    auto count = static_cast<int32_t>(FPieces.size());
    for (size_t i = 0; i < FPieces.size(); ++i) {
        const TPieceVerdict verdict = VerdictOf(FPieces[i], FPieceHashes[i]);
        if (verdict.Contraction)
            ++count;
        FTokenIsNew[i] = verdict.IsNew;
        FTokens[i].assign(verdict.Entry);
    }
    return count;
}

TPieceVerdict TSentenceAnalyser::ClassifyAndRemember(std::string_view piece, uint64_t hash)
{
    std::string entry;
    const TPieceVerdict verdict = ClassifyPiece(std::string(piece), entry);
    return FPieceMemo.Remember(piece, hash, verdict);
}

TPieceVerdict TSentenceAnalyser::ClassifyPiece(const std::string &piece, std::string &entry) const
{
    TPieceVerdict verdict;
    entry = StripPunctuation(piece);
    if (IsSkipped(entry))
        entry = kSkipMarker;
    if (TComFunc::RegexFirstPos(entry, kContractionPattern, false) > 0) {
        entry = kSkipMarker;
        verdict.Contraction = true;
    }
    verdict.IsNew = !entry.starts_with(kSkipMarker) && IsNewWord(entry);
    verdict.Entry = entry;
    return verdict;
}

bool TSentenceAnalyser::IsNewWord(const std::string &word) const
{
    return !FWordList->Contains(word) && !FWordList->Contains(BaseForm(FLemmatiser, LowerAsciiLetters(word)));
}

bool TSentenceAnalyser::IsSkipped(const std::string &piece) const
{
    return piece.size() < kMinWordLength || TComFunc::RegexFirstPos(piece, kDigitPattern, false) > 0 ||
        IsNumberCompound(piece) || !IsAsciiLetter(piece[0]) || FIgnoreList->Contains(piece);
}

std::string TSentenceAnalyser::StripPunctuation(const std::string &piece)
{
    return TComFunc::RegexSubstitute(Padded(TrimControl(piece)), kEdgeMarkPattern, "$2", false);
}

bool TSentenceAnalyser::IsNumberCompound(const std::string &piece)
{
    if (piece.find('-') == std::string::npos)
        return false;
    for (const std::string &pattern : kNumberCompoundPatterns)
        if (TComFunc::RegexFirstPos(piece, pattern, false) > 0)
            return true;
    return false;
}
