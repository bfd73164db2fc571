// Showing the 8-bit text of a run: UTF-8 as it is, anything else as Windows-1252, control
// characters as their visible symbols; and where the new words of a sentence stand in it.
// Tested by tests/unProfile/ProfileTextTest.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// `bytes` as UTF-8 text to show: taken as UTF-8 when `utf8`, else decoded as Windows-1252. A control
/// character other than TAB is shown as its symbol (U+2400 to U+2421); a byte with no character in
/// Windows-1252 and a C1 control code point as U+FFFD.
std::string DisplayText(std::string_view bytes, bool utf8);
/// A file name or path to show: as UTF-8 when it is valid UTF-8, else as Windows-1252.
std::string DisplayName(std::string_view bytes);
/// Appends DisplayText(bytes, utf8) to `out`.
void AppendDisplayText(std::string &out, std::string_view bytes, bool utf8);

/// A span of bytes [Begin, End) of a sentence.
struct TByteSpan {
    size_t Begin;
    size_t End;
};
/// Where the new words (joined by "|") stand in `sentence`: every place where one of them occurs
/// as it was marked, not inside a longer word; in order, not overlapping.
std::vector<TByteSpan> NewWordSpans(std::string_view sentence, std::string_view newWordList);
