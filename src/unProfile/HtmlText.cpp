// Showing input text in the HTML pages.
#include "unProfile/HtmlText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "unOstrelle/Utf8.h"
#include "unProfile/ByteScan.h"

namespace {

/// 0xFF in each byte of `block` that is one of the five HTML-special characters.
TByteBlock HtmlSpecial(TByteBlock block)
{
    // Each BytesEqual gives 0xFF in matching bytes, so OR-ing the five masks marks every byte
    // equal to any special character in one block.
    return BytesEqual(block, '&') | BytesEqual(block, '<') | BytesEqual(block, '>') | BytesEqual(block, '"') |
        BytesEqual(block, '\'');
}

/// Writes the escape of an HTML-special character at `out`; where it ends.
char *WriteEscape(char *out, char c)
{
    std::string_view escape;
    switch (c) {
    case '&':
        escape = "&amp;";
        break;
    case '<':
        escape = "&lt;";
        break;
    case '>':
        escape = "&gt;";
        break;
    case '"':
        escape = "&quot;";
        break;
    // The default serves the apostrophe, the one special character without a case of its own.
    default:
        escape = "&#39;";
        break;
    }
    std::memcpy(out, escape.data(), escape.size());
    return out + escape.size();
}

}  // namespace

char *WriteText(char *out, std::string_view bytes, bool utf8)
{
    // MostTextBytes allows kMostEscapedBytes per input byte, so that must be at least
    // kMostShownBytes or the room WriteText is given could be outrun.
    static_assert(kMostEscapedBytes >= kMostShownBytes);
    return WriteShownText(out, bytes, utf8, HtmlSpecial, WriteEscape);
}

void AppendText(TReportOutput &html, std::string_view bytes, bool utf8)
{
    // Room is asked for the worst case and Wrote is told where writing really ended: "a<b"
    // reserves 3*6 plus slack bytes but uses six, "a&lt;b".
    html.Wrote(WriteText(html.Room(MostTextBytes(bytes.size())), bytes, utf8));
}

std::string NameText(std::string_view name)
{
    std::string text(MostTextBytes(name.size()), '\0');
    // The name's own bytes decide UTF-8 or Windows-1252, and the worst-case buffer is cut back to
    // the bytes written.
    text.resize(static_cast<size_t>(WriteText(text.data(), name, ScanText(name).Utf8) - text.data()));
    return text;
}

void AppendWord(TReportOutput &html, std::string_view word, bool utf8)
{
    const TExcerpt part = WordExcerpt(word, utf8);
    AppendText(html, part.Of(word), utf8);
    if (part.CutAfter)
        html.Append(kCutMark);
}

void AppendMarkedSentence(TReportOutput &html, std::string_view sentence, std::string_view newWord, bool utf8,
                          size_t firstAt, size_t most, TShownSentence &shown)
{
    ShowSentence(sentence, newWord, true, utf8, firstAt, shown, most);
    const std::string_view part = shown.Part.Of(sentence);
    if (shown.Part.CutBefore)
        html.Append(kCutMark);
    // Span offsets are relative to part, and each gap is span.Begin - at, so the spans must come
    // ascending and without overlap.
    size_t at = 0;
    for (const TByteSpan &span : shown.Spans) {
        AppendText(html, part.substr(at, span.Begin - at), utf8);
        html.Append("<mark>");
        AppendText(html, part.substr(span.Begin, span.End - span.Begin), utf8);
        html.Append("</mark>");
        at = span.End;
    }
    AppendText(html, part.substr(at), utf8);
    if (shown.Part.CutAfter)
        html.Append(kCutMark);
}

std::string Percent(double fraction)
{
    char text[32];
    // Clamping comes first, so -0.2 shows as "0.0%" and 1.3 as "100.0%", while 0.975 gives
    // "97.5%".
    std::snprintf(text, sizeof text, "%.1f%%", std::clamp(fraction, 0.0, 1.0) * 100.0);
    return text;
}
