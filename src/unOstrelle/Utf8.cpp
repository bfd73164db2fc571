// The scan of a file's bytes for its end and its UTF-8 form, and the typographic marks of UTF-8 text.
#include "unOstrelle/Utf8.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

/// A typographic mark in UTF-8 and the ASCII text that stands for it in the analysis.
struct TMarkMapping {
    std::string_view Utf8;
    std::string_view Ascii;
    bool QuoteMark;  // an apostrophe or a double quote: mapped in word-list entries too
};

const TMarkMapping kMarks[] = {
    {"\u2018", "'", true},  {"\u2019", "'", true},  {"\u201B", "'", true},    {"\u2032", "'", true},
    {"\u02BC", "'", true},  {"\u201C", "\"", true}, {"\u201D", "\"", true},   {"\u201E", "\"", true},
    {"\u201F", "\"", true}, {"\u2033", "\"", true}, {"\u00AB", "\"", true},   {"\u00BB", "\"", true},
    {"\u2013", " ", false}, {"\u2014", " ", false}, {"\u2015", " ", false},   {"\u00A0", " ", false},
    {"\u2007", " ", false}, {"\u2009", " ", false}, {"\u200A", " ", false},   {"\u202F", " ", false},
    {"\u2010", "-", false}, {"\u2011", "-", false}, {"\u2026", "...", false}, {"\u00AD", "", false},
    {"\u200B", "", false},  {"\uFEFF", "", false},
};

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has no character.
const char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

/// The code point of a mark's UTF-8 (two or three bytes, as every mark of kMarks is).
char32_t MarkCodePoint(std::string_view utf8)
{
    const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
    return utf8.size() == 2 ? ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F)
                            : ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

/// The marks of kMarks that Windows-1252 has, by their byte.
const std::array<const TMarkMapping *, 256> kEightBitMarks = [] {
    std::array<const TMarkMapping *, 256> marks{};
    for (unsigned byte = 0x80; byte < 0x100; ++byte)
        for (const TMarkMapping &mark : kMarks)
            if (MarkCodePoint(mark.Utf8) == Windows1252CodePoint(static_cast<unsigned char>(byte)))
                marks[byte] = &mark;
    return marks;
}();

/// The length of the well-formed UTF-8 sequence that begins at `p` with a byte above 127, or 0.
size_t SequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char lead = p[0];
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    size_t length;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;    // no overlong forms
        high = lead == 0xED ? 0x9F : high;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;    // no overlong forms
        high = lead == 0xF4 ? 0x8F : high;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (static_cast<size_t>(end - p) < length || p[1] < low || p[1] > high)
        return 0;
    for (size_t k = 2; k < length; ++k)
        if ((p[k] & 0xC0) != 0x80)
            return 0;
    return length;
}

/// The first offset at or after `from` whose byte is NUL or above 127 (n when none).
size_t NextNulOrHigh(const unsigned char *text, size_t n, size_t from)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; from + 16 <= n; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + from));
        const auto hits =
            static_cast<unsigned>(_mm_movemask_epi8(block) | _mm_movemask_epi8(_mm_cmpeq_epi8(block, zero)));
        if (hits != 0)
            return from + static_cast<size_t>(std::countr_zero(hits));
    }
#endif
    while (from < n && text[from] != 0 && text[from] < 0x80)
        ++from;
    return from;
}

/// The marks of kMarks that are E2 80 followed by one more byte, by that byte's low six bits:
/// most marks are, so these are found without searching the table.
const std::array<const TMarkMapping *, 64> kMarksAfterE280 = [] {
    std::array<const TMarkMapping *, 64> marks{};
    for (const TMarkMapping &mark : kMarks)
        if (mark.Utf8.size() == 3 && mark.Utf8.starts_with("\xE2\x80"))
            marks[static_cast<unsigned char>(mark.Utf8[2]) & 0x3F] = &mark;
    return marks;
}();

/// The mark at the start of `rest` (its length in `rest` in `length`), or nullptr.
const TMarkMapping *MarkAt(std::string_view rest, TTextEncoding encoding, bool quoteMarksOnly, size_t &length)
{
    const TMarkMapping *found = nullptr;
    length = 1;
    if (encoding != TTextEncoding::Utf8) {
        found = kEightBitMarks[static_cast<unsigned char>(rest[0])];
    } else if (rest.size() >= 3 && rest.starts_with("\xE2\x80")) {
        const auto third = static_cast<unsigned char>(rest[2]);
        found = (third & 0xC0) == 0x80 ? kMarksAfterE280[third & 0x3F] : nullptr;
    } else {
        for (const TMarkMapping &mark : kMarks)
            if (rest.starts_with(mark.Utf8)) {
                found = &mark;
                break;
            }
    }
    if (found && encoding == TTextEncoding::Utf8)
        length = found->Utf8.size();
    return found && (found->QuoteMark || !quoteMarksOnly) ? found : nullptr;
}

/// The offset of the first mark of `text` at or after `from` (text.size() when none), with the
/// mark and its length in `text`.
size_t NextMark(std::string_view text, size_t from, TTextEncoding encoding, bool quoteMarksOnly,
                const TMarkMapping *&mark, size_t &length)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    // Every mark begins with a byte above 127: the search stops only there (and at a NUL, passed over).
    for (from = NextNulOrHigh(bytes, text.size(), from); from < text.size();
         from = NextNulOrHigh(bytes, text.size(), from + 1))
        if ((mark = MarkAt(text.substr(from), encoding, quoteMarksOnly, length)))
            return from;
    return text.size();
}

/// `text` with its marks mapped into `out`; `at` is the offset of its first mark, `mark` that
/// mark and `length` its length.
void MapMarks(std::string_view text, size_t at, const TMarkMapping *mark, size_t length,
              TTextEncoding encoding, bool quoteMarksOnly, std::string &out)
{
    out.assign(text.substr(0, at));
    while (at < text.size()) {
        out += mark->Ascii;
        const size_t from = at + length;
        at = NextMark(text, from, encoding, quoteMarksOnly, mark, length);
        out.append(text.substr(from, at - from));
    }
}

}  // namespace

TTextScan ScanText(std::string_view bytes)
{
    const auto *text = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t n = bytes.size();
    bool above127 = false;
    for (size_t at = 0; at < n;) {
        const unsigned char c = text[at];
        if (c == 0)
            return {at, above127};
        if (c < 0x80) {
            at = NextNulOrHigh(text, n, at + 1);
            continue;
        }
        const size_t length = SequenceLength(text + at, text + n);
        if (length == 0) {
            const void *nul = std::memchr(text + at, 0, n - at);
            return {nul ? static_cast<size_t>(static_cast<const unsigned char *>(nul) - text) : n, false};
        }
        above127 = true;
        at += length;
    }
    return {n, above127};
}

std::string_view AnalysedText(std::string_view text, TTextEncoding encoding, std::string &mapped)
{
    const TMarkMapping *mark = nullptr;
    size_t length = 0;
    const size_t first = NextMark(text, 0, encoding, false, mark, length);
    if (first == text.size())
        return text;
    MapMarks(text, first, mark, length, encoding, false, mapped);
    return mapped;
}

void MapQuoteMarksInPlace(std::string &entry, TTextEncoding encoding)
{
    const TMarkMapping *mark = nullptr;
    size_t length = 0;
    const size_t first = NextMark(entry, 0, encoding, true, mark, length);
    if (first == entry.size())
        return;
    std::string mapped;
    MapMarks(entry, first, mark, length, encoding, true, mapped);
    entry = std::move(mapped);
}

size_t TypographicMarkAt(std::string_view rest, TTextEncoding encoding, std::string_view &ascii)
{
    size_t length = 0;
    const TMarkMapping *mark = rest.empty() ? nullptr : MarkAt(rest, encoding, false, length);
    if (!mark)
        return 0;
    ascii = mark->Ascii;
    return length;
}

char32_t Windows1252CodePoint(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}
