// The piece tests of the sentence analysis as byte loops over the same character sets and word
// lists as the engine's patterns.
#include "unOstrelle/PieceRules.h"

#include <algorithm>
#include <vector>

#include "ComFunc/AnsiCase.h"
#include "unOstrelle/EnginePatterns.h"

namespace {

constexpr size_t kMaxEdgeMarks = 8;

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLeadingMark(char c)
{
    return std::string_view("'\"/\\.").find(c) != std::string_view::npos;
}

bool IsTrailingMark(char c)
{
    return std::string_view("'\"?.!;:,/\\").find(c) != std::string_view::npos;
}

/// `part` (without white space) without up to 8 leading marks, then up to 8 trailing marks.
std::string_view CleanPart(std::string_view part)
{
    size_t lead = 0;
    while (lead < part.size() && lead < kMaxEdgeMarks && IsLeadingMark(part[lead]))
        ++lead;
    part.remove_prefix(lead);
    size_t trail = 0;
    while (trail < part.size() && trail < kMaxEdgeMarks && IsTrailingMark(part[part.size() - 1 - trail]))
        ++trail;
    part.remove_suffix(trail);
    return part;
}

/// The alternatives of a pattern group "(a|b|c)".
std::vector<std::string> Alternatives(const std::string &group)
{
    std::vector<std::string> words;
    const std::string_view inner = std::string_view(group).substr(1, group.size() - 2);
    for (size_t start = 0; start <= inner.size();) {
        const size_t bar = std::min(inner.find('|', start), inner.size());
        words.emplace_back(inner.substr(start, bar - start));
        start = bar + 1;
    }
    return words;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

/// Whether `text` equals the lower-case `word`, letter case ignored.
bool EqualsIgnoringCase(std::string_view text, std::string_view word)
{
    return text.size() == word.size() &&
        std::equal(text.begin(), text.end(), word.begin(), [](char t, char w) { return LowerAscii(t) == w; });
}

bool EndsWithAny(std::string_view text, const std::vector<std::string> &words)
{
    return std::any_of(words.begin(), words.end(), [text](const std::string &word) {
        return text.size() >= word.size() && EqualsIgnoringCase(text.substr(text.size() - word.size()), word);
    });
}

bool StartsWithAny(std::string_view text, const std::vector<std::string> &words)
{
    return std::any_of(words.begin(), words.end(), [text](const std::string &word) {
        return EqualsIgnoringCase(text.substr(0, word.size()), word);
    });
}

struct TNumberWords {
    std::vector<std::string> Left = Alternatives(kNumberWords);
    // What may follow the hyphen: a number word, an ordinal or "year-old".
    std::vector<std::string> Right;
    TNumberWords()
    {
        Right = Left;
        for (std::string &ordinal : Alternatives(kOrdinals))
            Right.push_back(std::move(ordinal));
        Right.emplace_back("year-old");
    }
};

const std::vector<std::string> kContractions = {"'ve", "'d", "'ll", "n't", "'m", "'re"};

}  // namespace

std::string StripEdgeMarks(std::string_view piece)
{
    const std::string_view trimmed = TrimControlView(piece);
    if (std::none_of(trimmed.begin(), trimmed.end(), IsWhiteSpace))
        return TrimControl(CleanPart(trimmed));
    // Between the spaces put at both ends, each white-space character begins a part that runs to
    // the next one, which ends it; the part after that one is kept as it is up to the next.
    std::string padded;
    padded.reserve(trimmed.size() + 2);
    padded += ' ';
    padded += trimmed;
    padded += ' ';
    std::string result;
    size_t at = 0;
    while (at < padded.size()) {
        const size_t open = std::find_if(padded.begin() + at, padded.end(), IsWhiteSpace) - padded.begin();
        const size_t close = open == padded.size()
            ? padded.size()
            : std::find_if(padded.begin() + open + 1, padded.end(), IsWhiteSpace) - padded.begin();
        if (close == padded.size()) {
            result.append(padded, at);
            break;
        }
        result.append(padded, at, open - at);
        result += CleanPart(std::string_view(padded).substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return TrimControl(result);
}

bool HasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsNumberCompound(std::string_view text)
{
    static const TNumberWords words;
    for (size_t hyphen = text.find('-'); hyphen != std::string_view::npos;
         hyphen = text.find('-', hyphen + 1))
        if (EndsWithAny(text.substr(0, hyphen), words.Left) &&
            StartsWithAny(text.substr(hyphen + 1), words.Right))
            return true;
    return false;
}

bool IsContraction(std::string_view text)
{
    return EndsWithAny(text, kContractions);
}
