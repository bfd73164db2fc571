// Sentence analysis: normalise, split and classify the pieces of a sentence, count its length
// and collect its new words. Every pattern operation goes through TComFunc.
// Tested by tests/unOstrelle/TokenizeTest.cpp.
#include <functional>
#include <string_view>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/ComFunc.h"
#include "unOstrelle/unOstrelle.h"

namespace {

constexpr size_t kMinWordLength = 3;
const std::string kSkipMarker = "_";
constexpr size_t kPieceClassLimit = 1 << 17;  // distinct pieces remembered before starting afresh

// One of ( ) [ ] < > / \, the GBK double dash 0xA1 0xAA 0xA1 0xAA, or three hyphens.
const std::string kBracketPattern = std::string(R"([\(\)\[\]<>/\\]|)") + "\xA1\xAA\xA1\xAA" + "|(---)";
// A mark standing alone between two spaces.
const std::string kLoneMarkPattern = R"( [,.?!;:'"] )";
// Up to 8 leading marks, the word (group 2), up to 8 trailing marks, between two white-space characters.
const std::string kEdgeMarkPattern = R"(\s(['"/\\\.]{0,8})(.*?)(['"?.!;:,/\\]{0,8})\s)";
const std::string kDigitPattern = R"(\d)";
const std::string kContractionPattern = R"(('ve|'d|'ll|n't|'m|'re)$)";
const std::string kNumberWords =
    "(one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|"
    "sixteen|seventeen|eighteen|nineteen|twenty|thirty|forty|fifty|eighty|sixty|seventy|ninety)";
const std::string kOrdinals =
    "(first|second|third|fourth|fifth|sixth|seventh|eighth|ninth|tenth|eleventh|twelfth|thirteenth|"
    "fourteenth|fifteenth|sixteenth|seventeenth|eighteenth|nineteenth|twentieth|thirtieth|fortieth|"
    "fiftieth|sixtieth|seventieth|eightieth|ninetieth)";
const std::string kNumberCompoundPatterns[] = {
    kNumberWords + "-" + kNumberWords,
    kNumberWords + "-" + kOrdinals,
    kNumberWords + "-year-old",
};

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

void TOstrelle::MarkSentence()
{
    FTokens.clear();
    FSentInfo.SenLen = Tokenize(FSentInfo.Sentence);
    int32_t newWords = 0;
    for (const std::string &word : FTokens) {
        if (word.starts_with(kSkipMarker))
            continue;
        if (FWordList.Contains(word))
            continue;
        if (FWordList.Contains(FLemmatiser.BaseForm(LowerAsciiLetters(word))))
            continue;
        FSentInfo.NewWordList += '|';
        FSentInfo.NewWordList += word;
        ++newWords;
    }
    FSentInfo.NewWordCount = newWords;
    if (newWords > 0)
        FSentInfo.NewWordList.erase(0, 1);
}

int32_t TOstrelle::Tokenize(const std::string &sentence)
{
    std::string s = TComFunc::RegexReplace(sentence, kBracketPattern, " ", false);
    s = TComFunc::RegexReplace(Padded(s), kLoneMarkPattern, " ", false);
    s = TComFunc::RegexReplace(s, "'s", " 's", false);
    s = TComFunc::CollapseSpaces(s);
    TComFunc::RegexSplit(s, " ", FTokens);

    auto count = static_cast<int32_t>(FTokens.size());
    for (std::string &entry : FTokens) {
        const TPieceClass &known = PieceClassOf(entry);
        if (known.Contraction)
            ++count;
        entry = known.Entry;
    }
    return count;
}

const TOstrelle::TPieceClass &TOstrelle::PieceClassOf(const std::string &piece)
{
    const uint64_t hash = std::hash<std::string_view>()(piece);
    auto samePiece = [&](uint32_t position) { return FPieceClasses[position].first == piece; };
    if (uint32_t known = FPieceIndex.Find(hash, samePiece); known != TOpenIndex::kNone)
        return FPieceClasses[known].second;
    TPieceClass pieceClass = ClassifyPiece(piece);
    if (FPieceClasses.empty() || FPieceClasses.size() >= kPieceClassLimit) {
        FPieceClasses.clear();
        FPieceClasses.reserve(kPieceClassLimit);
        FPieceIndex.Reset(kPieceClassLimit);
    }
    FPieceClasses.emplace_back(piece, std::move(pieceClass));
    FPieceIndex.Insert(hash, static_cast<uint32_t>(FPieceClasses.size() - 1));
    return FPieceClasses.back().second;
}

TOstrelle::TPieceClass TOstrelle::ClassifyPiece(const std::string &piece) const
{
    TPieceClass result{StripPunctuation(piece)};
    if (IsSkipped(result.Entry))
        result.Entry = kSkipMarker;
    if (TComFunc::RegexFirstPos(result.Entry, kContractionPattern, false) > 0) {
        result.Entry = kSkipMarker;
        result.Contraction = true;
    }
    return result;
}

bool TOstrelle::IsSkipped(const std::string &piece) const
{
    return piece.size() < kMinWordLength || TComFunc::RegexFirstPos(piece, kDigitPattern, false) > 0 ||
           IsNumberCompound(piece) || !IsAsciiLetter(piece[0]) || FIgnoreList.Contains(piece);
}

std::string TOstrelle::StripPunctuation(const std::string &piece)
{
    return TComFunc::RegexSubstitute(Padded(TrimControl(piece)), kEdgeMarkPattern, "$2", false);
}

bool TOstrelle::IsNumberCompound(const std::string &piece)
{
    if (piece.find('-') == std::string::npos)
        return false;
    for (const std::string &pattern : kNumberCompoundPatterns)
        if (TComFunc::RegexFirstPos(piece, pattern, false) > 0)
            return true;
    return false;
}
