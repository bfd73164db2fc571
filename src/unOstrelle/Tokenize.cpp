// Sentence analysis: normalise, split and classify the pieces of a sentence, count its length
// and collect its new words. Every pattern operation goes through TComFunc.
// Tested by tests/unOstrelle/TokenizeTest.cpp.
#include "ComFunc/AnsiCase.h"
#include "ComFunc/ComFunc.h"
#include "unOstrelle/unOstrelle.h"

namespace {

constexpr size_t kMinWordLength = 3;
const std::string kSkipMarker = "_";

// One of ( ) [ ] < > / \, the GBK double dash 0xA1 0xAA 0xA1 0xAA, or three hyphens.
const std::string kBracketPattern = std::string(R"([\(\)\[\]<>/\\]|)") + "\xA1\xAA\xA1\xAA" + "|(---)";
// A mark standing alone between two spaces.
const std::string kLoneMarkPattern = R"( [,.?!;:'"] )";
// Up to 8 leading marks, the word (group 2), up to 8 trailing marks, between two white-space characters.
const std::string kEdgeMarkPattern = R"(\s(['"/\\\.]{0,8})(.*?)(['"?.!;:,/\\]{0,8})\s)";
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
    s = TComFunc::RegexReplace(" " + s + " ", kLoneMarkPattern, " ", false);
    s = TComFunc::RegexReplace(s, "'s", " 's", false);
    s = TComFunc::CollapseSpaces(s);
    TComFunc::RegexSplit(s, " ", FTokens);

    auto count = static_cast<int32_t>(FTokens.size());
    for (std::string &entry : FTokens) {
        std::string cleaned = StripPunctuation(entry);
        if (IsSkipped(cleaned))
            cleaned = kSkipMarker;
        if (TComFunc::RegexFirstPos(cleaned, kContractionPattern, false) > 0) {
            cleaned = kSkipMarker;
            ++count;
        }
        entry = std::move(cleaned);
    }
    return count;
}

bool TOstrelle::IsSkipped(const std::string &piece) const
{
    return piece.size() < kMinWordLength || TComFunc::RegexFirstPos(piece, R"(\d)", false) > 0 ||
           IsNumberCompound(piece) || !IsAsciiLetter(piece[0]) || FIgnoreList.Contains(piece);
}

std::string TOstrelle::StripPunctuation(const std::string &piece)
{
    return TComFunc::RegexSubstitute(" " + TrimControl(piece) + " ", kEdgeMarkPattern, "$2", false);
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
