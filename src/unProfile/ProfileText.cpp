// Display text and new-word spans.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "unOstrelle/Utf8.h"
#include "unProfile/ProfileText.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Writes `c` as UTF-8 at `out`; where it ends.
char *WriteCodePoint(char *out, char32_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

/// The code point to show for `c`: control characters as their symbols, C1 controls as U+FFFD.
char32_t Shown(char32_t c)
{
    if (c == '\t')
        return c;
    if (c < 0x20)
        return 0x2400 + c;
    if (c == 0x7F)
        return 0x2421;
    if (c >= 0x80 && c < 0xA0)
        return kReplacement;
    return c;
}

/// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0; its code point in `c`.
size_t DecodeUtf8(std::string_view bytes, char32_t &c)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    size_t length;
    char32_t min;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2, min = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, min = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4, min = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
        return 0;
    return length;
}

/// Whether the byte can be part of a word: an ASCII letter or digit, or any byte above 127 (in a
/// sentence as the analysis reads it, where the typographic marks are ASCII ones).
bool IsWordByte(char c)
{
    const unsigned char b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b >= 0x80;
}

/// A sentence as the analysis reads it, with where each of its bytes comes from in the sentence.
class TAnalysedReading {
public:
    /// `sentence` as AnalysedText reads it; valid until the next call.
    std::string_view Read(std::string_view sentence, TTextEncoding encoding)
    {
        // Most sentences hold no mark: they are their own reading.
        std::string_view ascii;
        size_t at = 0, length = 0;
        while (at < sentence.size() &&
               (static_cast<unsigned char>(sentence[at]) < 0x80 ||
                (length = TypographicMarkAt(sentence.substr(at), encoding, ascii)) == 0))
            ++at;
        FMapped = at < sentence.size();
        if (!FMapped)
            return sentence;
        FText.assign(sentence.substr(0, at));
        FBegins.resize(at);
        FEnds.resize(at);
        for (size_t i = 0; i < at; ++i)
            FBegins[i] = i, FEnds[i] = i + 1;
        while (at < sentence.size()) {
            if (length == 0) {
                Append(sentence.substr(at, 1), at, at + 1);
                ++at;
            } else {
                Append(ascii, at, at + length);
                at += length;
            }
            length = at < sentence.size() && static_cast<unsigned char>(sentence[at]) >= 0x80
                ? TypographicMarkAt(sentence.substr(at), encoding, ascii)
                : 0;
        }
        return FText;
    }
    /// The bytes of the sentence that the bytes [begin, end) of its reading come from.
    TByteSpan SpanInSentence(size_t begin, size_t end) const
    {
        return FMapped ? TByteSpan{FBegins[begin], FEnds[end - 1]} : TByteSpan{begin, end};
    }

private:
    void Append(std::string_view text, size_t begin, size_t end)
    {
        FText += text;
        FBegins.insert(FBegins.end(), text.size(), begin);
        FEnds.insert(FEnds.end(), text.size(), end);
    }

    bool FMapped = false;
    std::string FText;
    std::vector<size_t> FBegins, FEnds;
};

}  // namespace

char *WriteShownCharacter(char *out, std::string_view bytes, bool utf8, size_t &taken)
{
    const unsigned char lead = static_cast<unsigned char>(bytes[0]);
    char32_t c = lead;
    taken = 1;
    if (lead >= 0x80) {
        taken = utf8 ? DecodeUtf8(bytes, c) : 1;
        if (taken == 0) {
            taken = 1;
            c = kReplacement;
        } else if (!utf8) {
            c = Windows1252CodePoint(lead);
            if (c == 0)
                c = kReplacement;
        }
    }
    // A shown character (at most U+FFFD) takes at most kMostShownBytes, however long its bytes.
    return WriteCodePoint(out, Shown(c));
}

void AppendDisplayText(std::string &out, std::string_view bytes, bool utf8)
{
    const size_t size = out.size();
    out.resize(size + kMostShownBytes * bytes.size() + kShownTextSlack);
    const char *end = WriteShownText(
        out.data() + size, bytes, utf8, [](TByteBlock) { return TByteBlock{}; },
        [](char *at, char) { return at; });
    out.resize(static_cast<size_t>(end - out.data()));
}

std::string DisplayText(std::string_view bytes, bool utf8)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    AppendDisplayText(out, bytes, utf8);
    return out;
}

std::string DisplayName(std::string_view bytes)
{
    return DisplayText(bytes, ScanText(bytes).Utf8);
}

std::vector<TByteSpan> NewWordSpans(std::string_view sentence, std::string_view newWordList, bool oneWord,
                                    bool utf8)
{
    std::vector<TByteSpan> spans;
    FindNewWordSpans(sentence, newWordList, oneWord, utf8, spans);
    return spans;
}

void FindNewWordSpans(std::string_view sentence, std::string_view newWordList, bool oneWord, bool utf8,
                      std::vector<TByteSpan> &spans)
{
    spans.clear();
    // The words were reported as the analysis read the sentence: they are looked for in that
    // reading, and their places taken back to the sentence's bytes. Only a sentence with a
    // typographic mark reads differently.
    thread_local TAnalysedReading reading;
    const std::string_view text =
        reading.Read(sentence, utf8 ? TTextEncoding::Utf8 : TTextEncoding::EightBit);
    while (!newWordList.empty()) {
        const size_t bar = oneWord ? std::string_view::npos : newWordList.find('|');
        const std::string_view word = newWordList.substr(0, bar);
        newWordList.remove_prefix(bar == std::string_view::npos ? newWordList.size() : bar + 1);
        if (word.empty())
            continue;
        for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
            const size_t end = at + word.size();
            if ((at > 0 && IsWordByte(text[at - 1])) || (end < text.size() && IsWordByte(text[end])))
                continue;
            spans.push_back(reading.SpanInSentence(at, end));
        }
    }
    std::sort(spans.begin(), spans.end(), [](const TByteSpan &a, const TByteSpan &b) {
        return a.Begin != b.Begin ? a.Begin < b.Begin : a.End > b.End;
    });
    // Of overlapping places the first (the longest of those that begin together) is kept.
    size_t kept = 0;
    for (const TByteSpan &span : spans)
        if (kept == 0 || span.Begin >= spans[kept - 1].End)
            spans[kept++] = span;
    spans.resize(kept);
}
