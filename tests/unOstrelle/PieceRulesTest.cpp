// The piece tests as byte loops against the engine's patterns applied through TComFunc: tables of
// hard pieces and random pieces over small alphabets.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/ComFunc.h"
#include "unOstrelle/EnginePatterns.h"
#include "unOstrelle/PieceRules.h"

namespace {

// Holds the byte-loop piece tests to the engine's regex patterns. Each helper here computes the
// pattern's answer through TComFunc. ExpectAsPatterns requires StripEdgeMarks, HasDigit,
// IsNumberCompound and IsContraction to agree with it on the same piece. One test pins exact
// results for hard pieces; the other compares ten thousand seeded random pieces.
std::string PatternStrip(const std::string &piece)
{
    return TComFunc::RegexSubstitute(" " + TrimControl(piece) + " ", kEdgeMarkPattern, "$2", false);
}

// A match counts only when the returned position is above zero.
bool PatternFound(const std::string &text, const std::string &pattern)
{
    return TComFunc::RegexFirstPos(text, pattern, false) > 0;
}

// A piece is a compound when any one of the patterns matches it.
bool PatternNumberCompound(const std::string &text)
{
    for (const std::string &pattern : kNumberCompoundPatterns)
        if (PatternFound(text, pattern))
            return true;
    return false;
}

void ExpectAsPatterns(const std::string &piece)
{
    EXPECT_EQ(StripEdgeMarks(piece), PatternStrip(piece));
    EXPECT_EQ(HasDigit(piece), PatternFound(piece, kDigitPattern));
    EXPECT_EQ(IsNumberCompound(piece), PatternNumberCompound(piece));
    EXPECT_EQ(IsContraction(piece), PatternFound(piece, kContractionPattern));
}

/// A random text of up to `maxParts` parts drawn from `alphabet`.
std::string RandomText(std::mt19937 &random, const std::vector<std::string> &alphabet, size_t maxParts)
{
    // The part count runs from zero to maxParts inclusive, so empty text is drawn too; the
    // alphabet must not be empty.
    std::uniform_int_distribution<size_t> part(0, alphabet.size() - 1), length(0, maxParts);
    std::string text;
    for (size_t n = length(random); n > 0; --n)
        text += alphabet[part(random)];
    return text;
}

TEST(PieceRulesTest, ResultsOfHardPieces)
{
    struct TCase {
        const char *Piece;
        const char *Stripped;
    };
    // Runs of a mark are shortened, not removed: nine '!' keep one, and eleven quotes before "x"
    // keep three. Tabs inside the piece vanish, and control bytes at the edges go with the marks.
    const TCase cases[] = {
        {"U.S.A.", "U.S.A"},
        {"'tis", "tis"},
        {"boys'", "boys"},
        {"\"No!\"", "No"},
        {"...", ""},
        {"word!!!!!!!!!", "word!"},
        {"'''''''''''x", "'''x"},
        {".........x", ".x"},
        {"1.\tHe", "1He"},
        {"\t'a'\t'b'\t'c'\t", "a'b'c"},
        {"a\t\tb", "ab"},
        {"a\tb\tc\td", "abcd"},
        {"'x'\t'y'\t'z'", "x'y'z"},
        {"'\x01word\x02'", "word"},
        {"\x0b'word'\x0b", "word"},
        {"'x\x0b'", "x"},
        {"\xE9t\xE9.", "\xE9t\xE9"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Piece)));
        EXPECT_EQ(StripEdgeMarks(c.Piece), c.Stripped);
        ExpectAsPatterns(c.Piece);
    }
    // Hyphen-joined number words count in any case, even with a double hyphen. "hundred-one",
    // words run together, and a carriage return inside do not.
    for (const char *compound : {"twenty-one", "Twenty-One", "one-third", "seventeen-year-old", "anyone-two",
                                 "x-ninety-NINETIETH", "sixty--two-fifths"})
        EXPECT_TRUE(IsNumberCompound(compound)) << compound;
    for (const char *plain : {"forty-something", "ten-fold", "first-rate", "twentyone", "one-", "-one",
                              "five-year\rold", "five-yearold", "hundred-one", ""})
        EXPECT_FALSE(IsNumberCompound(plain)) << plain;
    for (const char *contraction : {"can't", "I'M", "we'Ve", "'d", "they'll", "you're"})
        EXPECT_TRUE(IsContraction(contraction)) << contraction;
    // "'s" and "it's" are not contractions here, and a trailing full stop or control byte spoils
    // one.
    for (const char *plain : {"cant", "'s", "it's", "I'm.", "'", "n't\x01", ""})
        EXPECT_FALSE(IsContraction(plain)) << plain;
    EXPECT_TRUE(HasDigit("5pm"));
    // Only "5" makes a digit; these bytes above 127 do not.
    EXPECT_FALSE(HasDigit("\xB2\xB3\xB9 five"));
}

TEST(PieceRulesTest, RandomPiecesAsThePatternsJudgeThem)
{
    const std::vector<std::string> marks = {"a", "B",    "'",    "\"", ".",    "/",    "\\", "?",
                                            "!", ";",    ":",    ",",  "\t",   "\n",   "\r", "\f",
                                            " ", "\x01", "\x0b", "x",  "\xE9", "\xA0", "7"};
    // "-" is listed twice so hyphens are drawn more often.
    const std::vector<std::string> words = {"one",  "Two", "twenty", "NINETY", "first", "fiftieth", "year",
                                            "-old", "-",   "-",      "teen",   "th",    "x",        "anyone",
                                            "'ve",  "'D",  "'ll",    "N'T",    "'m",    "'re",      "'"};
    // A fixed seed makes every run draw the same pieces, so any failure can be repeated.
    std::mt19937 random(3);
    for (int round = 0; round < 10000; ++round) {
        // Odd rounds draw from the marks, even ones from the word fragments, up to 14 parts each.
        const std::string piece = RandomText(random, round % 2 ? marks : words, 14);
        SCOPED_TRACE(testing::PrintToString(piece));
        ExpectAsPatterns(piece);
        // Stops at the first disagreement, so one wrong rule does not flood the output.
        if (HasFailure())
            break;
    }
}

}  // namespace
