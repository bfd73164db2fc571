// Text in the HTML pages (the profile's report and the worksheet): input bytes shown as text and
// escaped, a sentence with its new word marked, a fraction as a percentage.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "unProfile/Excerpt.h"
#include "unProfile/ProfileText.h"
#include "unProfile/ReportOutput.h"

/// The longest escape of an HTML-special character ("&quot;").
inline constexpr size_t kMostEscapedBytes = 6;

/// The room WriteText needs for `size` bytes.
constexpr size_t MostTextBytes(size_t size)
{
    return kMostEscapedBytes * size + kShownTextSlack;
}

/// Writes input bytes at `out` shown as text: decoded, then escaped; where they end. Needs room
/// for MostTextBytes(bytes.size()).
char *WriteText(char *out, std::string_view bytes, bool utf8);
/// Appends input bytes shown as text: decoded, then escaped.
void AppendText(TReportOutput &html, std::string_view bytes, bool utf8);
/// A file name or path shown as text (as UTF-8 when it is, else as Windows-1252), escaped.
std::string NameText(std::string_view name);
/// Appends a word shown as text, cut when it is long (WordExcerpt).
void AppendWord(TReportOutput &html, std::string_view word, bool utf8);
/// Appends the part of a sentence that is shown (ShowSentence, `firstAt` and `most` as it takes
/// them) with every place of its one new word in a <mark>; `shown` is room kept from sentence to
/// sentence.
void AppendMarkedSentence(TReportOutput &html, std::string_view sentence, std::string_view newWord, bool utf8,
                          size_t firstAt, size_t most, TShownSentence &shown);
/// `fraction` (clamped to 0 to 1) as a percentage with one decimal: "97.5%".
std::string Percent(double fraction);
