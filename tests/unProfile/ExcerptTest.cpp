// The parts of long sentences and words that the profile shows, and where a word stands whole.
#include <gtest/gtest.h>

#include <string>

#include "unProfile/Excerpt.h"

namespace {

/// `count` words "wNNN" (each five bytes with its blank), numbered from 100.
std::string Words(size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += (i ? " w" : "w") + std::to_string(100 + i);
    return text;
}

/// The characters of UTF-8 text.
size_t Characters(std::string_view text)
{
    size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

TEST(Excerpt, SentenceCutAroundItsWordAtBlanks)
{
    const std::string sentence = Words(200);  // 999 bytes
    struct TCase {
        const char *Name;
        size_t WordBegin;
        bool CutBefore, CutAfter;
    };
    const TCase cases[] = {
        {"in the middle", 500, true, true},
        {"at the start", 0, false, true},
        {"at the end", sentence.size() - 4, true, false},
    };
    for (const TCase &c : cases) {
        const TExcerpt part = SentenceExcerpt(sentence, c.WordBegin, c.WordBegin + 4, false);
        const std::string_view shown = part.Of(sentence);
        EXPECT_EQ(part.CutBefore, c.CutBefore) << c.Name;
        EXPECT_EQ(part.CutAfter, c.CutAfter) << c.Name;
        EXPECT_LE(part.Begin, c.WordBegin) << c.Name;
        EXPECT_GE(part.End, c.WordBegin + 4) << c.Name;
        // About 300 characters, whole words only, and as many on either side as there is room for.
        EXPECT_GE(shown.size(), 290u) << c.Name;
        EXPECT_LE(shown.size(), 300u) << c.Name;
        EXPECT_EQ(shown.front(), 'w') << c.Name;
        EXPECT_TRUE(part.End == sentence.size() || sentence[part.End] == ' ') << c.Name;
        EXPECT_TRUE(part.Begin == 0 || sentence[part.Begin - 1] == ' ') << c.Name;
    }
    const TExcerpt middle = SentenceExcerpt(sentence, 500, 504, false);
    EXPECT_LT(std::max(500 - middle.Begin, middle.End - 504) - std::min(500 - middle.Begin, middle.End - 504),
              12u);
}

TEST(Excerpt, ShortTextsAreShownWhole)
{
    const std::string sentence = Words(60);  // 299 bytes
    const TExcerpt part = SentenceExcerpt(sentence, 100, 104, false);
    EXPECT_EQ(part.Of(sentence), sentence);
    EXPECT_FALSE(part.CutBefore || part.CutAfter);
    const std::string word(kLongestShownWord, 'a');
    EXPECT_EQ(WordExcerpt(word, true).Of(word), word);
    EXPECT_FALSE(WordExcerpt(word, true).CutAfter);
}

TEST(Excerpt, LongWordsAndTextWithoutBlanksAreCutBetweenCharacters)
{
    // 400 two-byte characters: more than 300 characters, though the bytes are counted too.
    std::string accented;
    for (int i = 0; i < 400; ++i)
        accented += "\xC3\xA9";
    const TExcerpt inUtf8 = SentenceExcerpt(accented, 400, 402, true);
    EXPECT_EQ(Characters(inUtf8.Of(accented)), kLongestShownSentence);
    EXPECT_EQ(inUtf8.Begin % 2, 0u);
    EXPECT_TRUE(inUtf8.CutBefore && inUtf8.CutAfter);
    // In 8-bit text every byte is a character.
    EXPECT_EQ(SentenceExcerpt(accented, 400, 402, false).Of(accented).size(), kLongestShownSentence);

    // A word longer than the excerpt is shown from its start.
    const std::string hostile = "Before " + std::string(100000, 'x') + " after";
    const TExcerpt word = SentenceExcerpt(hostile, 7, hostile.size() - 6, false);
    EXPECT_EQ(word.Begin, 7u);
    EXPECT_EQ(word.End, 7 + kLongestShownSentence);
    EXPECT_TRUE(word.CutBefore && word.CutAfter);

    const TExcerpt cut = WordExcerpt(accented, true);
    EXPECT_EQ(Characters(cut.Of(accented)), kLongestShownWord);
    EXPECT_TRUE(cut.CutAfter);
    EXPECT_FALSE(cut.CutBefore);
}

TEST(Excerpt, ManyWordsOfOneLongSentenceShareIt)
{
    const std::string shortOne = Words(60), longOne = Words(2000);  // 299 and 11,099 bytes
    struct TCase {
        const std::string &Sentence;
        size_t WordBytes, Words, Length;
    };
    const TCase cases[] = {
        {shortOne, 4, 60, kLongestShownSentence},  // shown whole, however many words it has
        {longOne, 4, 2, kLongestShownSentence},
        {longOne, 4, 1000, 2 * longOne.size() / 1000},  // about twice its bytes in all
        {longOne, 50, 1000, 50},                        // but the word whole
        {longOne, 500, 1000, kLongestShownWord},        // as far as words are shown whole
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ExcerptLength(c.Sentence, true, c.WordBytes, c.Words), c.Length) << c.Words;
}

TEST(Excerpt, FindWholeWord)
{
    struct TCase {
        const char *Sentence;
        const char *Word;
        size_t From;
        size_t At;
    };
    const TCase cases[] = {
        {"Tomato and Tom", "Tom", 0, 11},  // not inside a longer word
        {"Tom met Tom", "Tom", 1, 8},      // from a place on
        {"caf\xC3\xA9s and caf", "caf", 0, 11}, {"none here", "Tom", 0, std::string_view::npos},
        {"any", "", 0, std::string_view::npos},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(FindWholeWord(c.Sentence, c.Word, c.From), c.At) << c.Sentence;
}

TEST(Excerpt, ShowSentenceMarksTheNewWordsOfItsPart)
{
    // A long sentence: its part is around the first new word, the places counted from the part's start.
    const std::string sentence = Words(100) + " zyx " + Words(20) + " zyx " + Words(100);
    const size_t first = sentence.find("zyx");
    for (const size_t firstAt : {first, std::string_view::npos}) {
        TShownSentence shown;
        ShowSentence(sentence, "zyx", true, false, firstAt, shown);
        ASSERT_EQ(shown.Spans.size(), 2u);
        const std::string_view part = shown.Part.Of(sentence);
        EXPECT_EQ(part.substr(shown.Spans[0].Begin, 3), "zyx");
        EXPECT_EQ(shown.Part.Begin + shown.Spans[0].Begin, first);
        EXPECT_EQ(part.substr(shown.Spans[1].Begin, 3), "zyx");
    }
    // A short one is shown whole, with all its words.
    TShownSentence shown;
    ShowSentence("A zyx and a qqq.", "zyx|qqq", false, false, std::string_view::npos, shown);
    EXPECT_EQ(shown.Part.End, 16u);
    ASSERT_EQ(shown.Spans.size(), 2u);
    EXPECT_EQ(shown.Spans[1].Begin, 12u);
    // A word too long for the part is marked as far as it is shown.
    const std::string word(5000, 'q');
    const std::string hostile = Words(100) + " " + word + " end";
    ShowSentence(hostile, word, true, false, 500, shown);
    EXPECT_EQ(shown.Part.Begin, 500u);
    ASSERT_EQ(shown.Spans.size(), 1u);
    EXPECT_EQ(shown.Spans[0].Begin, 0u);
    EXPECT_EQ(shown.Spans[0].End, kLongestShownSentence);
}

}  // namespace
