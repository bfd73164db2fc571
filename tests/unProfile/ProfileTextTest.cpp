// Showing 8-bit and UTF-8 text, and finding the new words in a sentence.
#include <gtest/gtest.h>

#include "unProfile/ProfileText.h"

namespace {

TEST(ProfileText, DisplayText)
{
    struct TCase {
        const char *Bytes;
        bool Utf8;
        const char *Shown;
    };
    const TCase cases[] = {
        {"caf\xE9 \x80 \x9C"
         "a\x9D",
         false,
         "caf\xC3\xA9 \xE2\x82\xAC \xC5\x93"
         "a\xEF\xBF\xBD"},
        {"na\xC3\xAFve \xF0\x9F\x98\x80", true, "na\xC3\xAFve \xF0\x9F\x98\x80"},
        {"bad \xC3 and \xE9", true, "bad \xEF\xBF\xBD and \xEF\xBF\xBD"},
        {"C1 \xC2\x85 end", true, "C1 \xEF\xBF\xBD end"},
        {"tab\there\x01\x1B\x7F", false, "tab\there\xE2\x90\x81\xE2\x90\x9B\xE2\x90\xA1"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(DisplayText(c.Bytes, c.Utf8), c.Shown) << c.Bytes;
}

TEST(ProfileText, NewWordSpans)
{
    struct TCase {
        const char *Sentence;
        const char *NewWords;
        std::vector<std::pair<size_t, size_t>> Spans;
        bool OneWord = false;
    };
    const TCase cases[] = {
        {"Tom's brother met Tom.", "Tom", {{0, 3}, {18, 21}}},
        {"Tomato and Tom", "Tom", {{11, 14}}},           // not inside a longer word
        {"Zyx met zyx.", "Zyx|zyx", {{0, 3}, {8, 11}}},  // each spelling where it stands
        {"a well-known fact", "well-known", {{2, 12}}},
        {"caf\xE9s and caf\xE9", "caf\xE9", {{10, 14}}},  // a byte above 127 is part of the word
        {"nothing here", "Zyx", {}},
        {"Zyx Zyx", "Zyx|Zyx", {{0, 3}, {4, 7}}},
        {"if /(ibm|apple|awk)/;", "ibm|apple|awk", {{5, 18}}, true},  // one word, "|" and all
        {"if /(ibm|apple|awk)/;", "ibm|apple|awk", {{5, 8}, {9, 14}, {15, 18}}},
    };
    for (const TCase &c : cases) {
        std::vector<std::pair<size_t, size_t>> spans;
        for (const TByteSpan &span : NewWordSpans(c.Sentence, c.NewWords, c.OneWord))
            spans.emplace_back(span.Begin, span.End);
        EXPECT_EQ(spans, c.Spans) << c.Sentence;
    }
}

}  // namespace
