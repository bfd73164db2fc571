// Showing the 8-bit text of a run: UTF-8 as it is, anything else as Windows-1252, control
// characters as their visible symbols; and where the new words of a sentence stand in it.
// Tested by tests/unProfile/ProfileTextTest.cpp.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "unProfile/ByteScan.h"

/// `bytes` as UTF-8 text to show: taken as UTF-8 when `utf8`, else decoded as Windows-1252. A control
/// character other than TAB is shown as its symbol (U+2400 to U+2421); a byte with no character in
/// Windows-1252 and a C1 control code point as U+FFFD.
std::string DisplayText(std::string_view bytes, bool utf8);
/// A file name or path to show: as UTF-8 when it is valid UTF-8, else as Windows-1252.
std::string DisplayName(std::string_view bytes);
/// Appends DisplayText(bytes, utf8) to `out`.
void AppendDisplayText(std::string &out, std::string_view bytes, bool utf8);

/// The most bytes that DisplayText shows one input byte in.
inline constexpr size_t kMostShownBytes = 3;
/// The bytes past the end of its text that WriteShownText may overwrite.
inline constexpr size_t kShownTextSlack = sizeof(TByteBlock);
/// Writes at `out` how DisplayText shows the character at the start of `bytes` (not printable
/// ASCII), and sets `taken` to its length in `bytes`; where the written bytes end.
char *WriteShownCharacter(char *out, std::string_view bytes, bool utf8, size_t &taken);
/// Writes at `out` DisplayText(bytes, utf8), except that each printable ASCII byte that `escaped`
/// flags (as FindFlagged takes flags) is written by `escape(out, byte)`, which returns where it ends; where
/// the written bytes end. Needs room for kMostShownBytes bytes per input byte (or for as many as
/// `escape` writes when more) and kShownTextSlack bytes more, which it may overwrite.
template <class TEscaped, class TEscape>
char *WriteShownText(char *out, std::string_view bytes, bool utf8, TEscaped escaped, TEscape escape)
{
    const auto attention = [&escaped](TByteBlock block) { return BytesNotPrintable(block) | escaped(block); };
    for (size_t at = 0; at < bytes.size();) {
        // Sixteen bytes are copied at once; those up to the first that needs attention are kept.
        const TByteBlock block = BlockAt(bytes, at);
        std::memcpy(out, &block, sizeof block);
        const size_t plain = std::min(FirstFlagged(attention(block)), bytes.size() - at);
        out += plain;
        at += plain;
        if (plain == sizeof block || at == bytes.size())
            continue;  // no byte of the block needs attention, or the text ends
        const unsigned char c = static_cast<unsigned char>(bytes[at]);
        if (c >= 0x20 && c < 0x7F) {
            out = escape(out, bytes[at]);
            ++at;
        } else {
            size_t taken;
            out = WriteShownCharacter(out, bytes.substr(at), utf8, taken);
            at += taken;
        }
    }
    return out;
}

/// A span of bytes [Begin, End) of a sentence.
struct TByteSpan {
    size_t Begin;
    size_t End;
};
/// Where the new words (joined by "|") stand in `sentence` (UTF-8 when `utf8`, else 8-bit text):
/// every place where one of them occurs as it was marked, in the sentence as the analysis reads it
/// (its typographic marks as their ASCII stand-ins, so "o'clock" stands in "o’clock"), not inside a
/// longer word; in order, not overlapping, as bytes of `sentence`. When `oneWord` the list is one
/// new word, taken whole whatever "|" it holds.
std::vector<TByteSpan> NewWordSpans(std::string_view sentence, std::string_view newWordList, bool oneWord,
                                    bool utf8);
/// NewWordSpans(sentence, newWordList, oneWord, utf8) into `spans`, which is cleared first (its memory kept).
void FindNewWordSpans(std::string_view sentence, std::string_view newWordList, bool oneWord, bool utf8,
                      std::vector<TByteSpan> &spans);
