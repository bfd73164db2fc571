// Cutting long sentences and words to the part that is shown.
#include "unProfile/Excerpt.h"

#include <algorithm>

namespace {

/// How far from where the count of characters would cut a blank is looked for to cut at instead.
constexpr size_t kNearBlankBytes = 40;

bool IsContinuation(char c, bool utf8)
{
    return utf8 && (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

/// Whether the byte can be part of a word: an ASCII letter or digit, or any byte above 127.
bool IsWordByte(char c)
{
    const unsigned char b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b >= 0x80;
}

/// Moves `at` on by up to `count` characters of `text`; how many it moved by.
size_t Forward(std::string_view text, size_t &at, size_t count, bool utf8)
{
    size_t moved = 0;
    for (; moved < count && at < text.size(); ++moved)
        for (++at; at < text.size() && IsContinuation(text[at], utf8); ++at) { }
    return moved;
}

/// Moves `at` back by up to `count` characters of `text`; how many it moved by.
size_t Backward(std::string_view text, size_t &at, size_t count, bool utf8)
{
    size_t moved = 0;
    for (; moved < count && at > 0; ++moved)
        for (--at; at > 0 && IsContinuation(text[at], utf8); --at) { }
    return moved;
}

/// Whether `text` has more than `most` characters; only its first characters are counted.
bool LongerThan(std::string_view text, size_t most, bool utf8)
{
    if (text.size() <= most || !utf8)
        return text.size() > most;  // most texts: told by their bytes
    size_t at = 0;
    Forward(text, at, most, utf8);
    return at < text.size();
}

}  // namespace

TExcerpt SentenceExcerpt(std::string_view sentence, size_t wordBegin, size_t wordEnd, bool utf8, size_t most)
{
    const size_t size = sentence.size();
    if (!LongerThan(sentence, most, utf8))
        return TExcerpt{0, size, false, false};
    wordBegin = std::min(wordBegin, size);
    wordEnd = std::clamp(wordEnd, wordBegin, size);
    // A word longer than the excerpt fills it, from its start.
    const std::string_view word = sentence.substr(wordBegin, wordEnd - wordBegin);
    size_t wordShown = 0;
    const size_t wordCharacters = Forward(word, wordShown, most, utf8);
    if (wordShown < word.size())
        return TExcerpt{wordBegin, wordBegin + wordShown, wordBegin > 0, true};
    size_t end = wordEnd;
    // The rest shared before and after the word; what one side lacks goes to the other.
    const size_t room = most - wordCharacters;
    size_t begin = wordBegin;
    const size_t before = Backward(sentence, begin, room / 2, utf8);
    const size_t after = Forward(sentence, end, room - before, utf8);
    Backward(sentence, begin, room - before - after, utf8);
    // Cut after a blank and before one, where one is near.
    if (begin > 0 && !IsBlank(sentence[begin - 1])) {
        const size_t limit = std::min(wordBegin, begin + kNearBlankBytes);
        size_t at = begin;
        while (at < limit && !IsBlank(sentence[at]))
            ++at;
        if (at < limit)
            begin = at + 1;
    }
    while (begin < wordBegin && IsBlank(sentence[begin]))
        ++begin;
    if (end < size && !IsBlank(sentence[end])) {
        const size_t limit = std::max(wordEnd, end > kNearBlankBytes ? end - kNearBlankBytes : 0);
        size_t at = end;
        while (at > limit && !IsBlank(sentence[at - 1]))
            --at;
        if (at > limit)
            end = at - 1;
    }
    while (end > wordEnd && IsBlank(sentence[end - 1]))
        --end;
    return TExcerpt{begin, end, begin > 0, end < size};
}

size_t ExcerptLength(std::string_view sentence, bool utf8, size_t wordBytes, size_t words)
{
    if (!LongerThan(sentence, kLongestShownSentence, utf8))
        return kLongestShownSentence;
    const size_t share = 2 * sentence.size() / std::max<size_t>(words, 1);
    return std::max(std::min(share, kLongestShownSentence), std::min(wordBytes, kLongestShownWord));
}

TExcerpt WordExcerpt(std::string_view word, bool utf8)
{
    size_t end = 0;
    Forward(word, end, kLongestShownWord, utf8);
    return TExcerpt{0, end, false, end < word.size()};
}

size_t FindWholeWord(std::string_view sentence, std::string_view word, size_t from)
{
    if (word.empty())
        return std::string_view::npos;
    for (size_t at = sentence.find(word, from); at != std::string_view::npos;
         at = sentence.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !IsWordByte(sentence[at - 1])) &&
            (end == sentence.size() || !IsWordByte(sentence[end])))
            return at;
    }
    return std::string_view::npos;
}

void ShowSentence(std::string_view sentence, std::string_view newWordList, bool oneWord, bool utf8,
                  size_t firstAt, TShownSentence &shown, size_t most)
{
    if (!LongerThan(sentence, most, utf8)) {
        shown.Part = TExcerpt{0, sentence.size(), false, false};
        FindNewWordSpans(sentence, newWordList, oneWord, utf8, shown.Spans);
        return;
    }
    if (firstAt == std::string_view::npos) {
        // The places in the whole sentence, of which those in the part are kept.
        FindNewWordSpans(sentence, newWordList, oneWord, utf8, shown.Spans);
        const TByteSpan first = shown.Spans.empty() ? TByteSpan{0, 0} : shown.Spans.front();
        shown.Part = SentenceExcerpt(sentence, first.Begin, first.End, utf8, most);
    } else {
        // The places in the part only: a long sentence is not searched whole for each word of it.
        const std::string_view first = oneWord ? newWordList : newWordList.substr(0, newWordList.find('|'));
        firstAt = std::min(firstAt, sentence.size());
        const size_t firstEnd = std::min(firstAt + first.size(), sentence.size());
        shown.Part = SentenceExcerpt(sentence, firstAt, firstEnd, utf8, most);
        // The part and some words more on either side, so that a word at its edges is found whole.
        const size_t margin = 4 * kLongestShownWord;
        const size_t from = shown.Part.Begin > margin ? shown.Part.Begin - margin : 0;
        const std::string_view around = sentence.substr(from, shown.Part.End + margin - from);
        FindNewWordSpans(around, newWordList, oneWord, utf8, shown.Spans);
        for (TByteSpan &span : shown.Spans)
            span = TByteSpan{span.Begin + from, span.End + from};
        // A word too long to be found there is marked where it stands, as far as it is shown.
        if (firstEnd > from + around.size() && sentence.substr(firstAt, first.size()) == first)
            shown.Spans.insert(shown.Spans.begin(), TByteSpan{firstAt, firstEnd});
    }
    // The places moved to the part's start, cut at its edges; those outside it dropped.
    size_t kept = 0;
    for (const TByteSpan &span : shown.Spans) {
        const size_t begin = std::max(span.Begin, shown.Part.Begin);
        const size_t end = std::min(span.End, shown.Part.End);
        if (begin < end)
            shown.Spans[kept++] = TByteSpan{begin - shown.Part.Begin, end - shown.Part.Begin};
    }
    shown.Spans.resize(kept);
}
