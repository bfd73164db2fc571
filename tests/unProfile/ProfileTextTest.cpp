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
        bool Utf8 = false;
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
        // Typographic marks beside a word bound it as their ASCII stand-ins do; a word reported
        // with a stand-in ("o'clock") stands where the sentence has the mark.
        {"Arthur\u2019s lamp\u2014bright", "Arthur|lamp|bright", {{0, 6}, {11, 15}, {18, 24}}, false, true},
        {"\u201Clantern\u201D Lantern\u2026", "lantern|Lantern", {{3, 10}, {14, 21}}, false, true},
        {"at six o\u2019clock", "o'clock", {{7, 16}}, true, true},
        {"\u00ABcaf\u00E9\u00BB extra\u00ADordinary",
         "caf\u00E9|extraordinary",
         {{2, 7}, {10, 25}},
         false,
         true},
        {"caf\u00E9s and caf\u00E9", "caf\u00E9", {{11, 16}}, false, true},  // letters beyond ASCII
        // The same marks of 8-bit text are Windows-1252 bytes.
        {"Arthur\x92s lamp\x97"
         "bright",
         "Arthur|lamp|bright",
         {{0, 6}, {9, 13}, {14, 20}}},
        {"\x93lantern\x94 Lantern\x85", "lantern|Lantern", {{1, 8}, {10, 17}}},
        {"at six o\x92"
         "clock",
         "o'clock",
         {{7, 14}},
         true},
        {"\xAB"
         "caf\xE9\xBB extra\xADordinary",
         "caf\xE9|extraordinary",
         {{1, 5}, {7, 21}}},
        // A byte that is a mark in one encoding is a letter's in the other.
        {"na\xC3\xAFve o\x92"
         "clock",
         "o'clock",
         {},
         true,
         true},
    };
    for (const TCase &c : cases) {
        std::vector<std::pair<size_t, size_t>> spans;
        for (const TByteSpan &span : NewWordSpans(c.Sentence, c.NewWords, c.OneWord, c.Utf8))
            spans.emplace_back(span.Begin, span.End);
        EXPECT_EQ(spans, c.Spans) << c.Sentence;
    }
}

}  // namespace
