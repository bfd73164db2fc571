// TComFunc: padding, space collapsing and the four pattern operations with their letter-case flag.
#include "ComFunc/ComFunc.h"
#include "ComFunc/RegExpr.h"
#include "unOstrelle/EnginePatterns.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ComFunc, PadNumber)
{
    struct TCase {
        int32_t Number, Width;
        char Fill;
        const char *Expected;
    };
    // A width of zero or below leaves the number as written, and a short width never truncates.
    // The fill goes before a minus sign, so -7 at width 4 gives "00-7". INT32_MIN is a value whose
    // negation overflows.
    const TCase cases[] = {
        {7, 4, '0', "0007"},   {12345, 4, '0', "12345"},
        {0, 4, '0', "0000"},   {-7, 4, '0', "00-7"},
        {5, 0, 'x', "5"},      {5, -3, 'x', "5"},
        {42, 5, ' ', "   42"}, {INT32_MIN, 2, '0', "-2147483648"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(TComFunc::PadNumber(c.Number, c.Width, c.Fill), c.Expected);
    }
}

TEST(ComFunc, CollapseSpaces)
{
    // Only runs of the plain space byte shrink to one. Tabs, and spaces next to a tab, stay as
    // they are, while leading and trailing spaces and tabs are trimmed.
    const std::pair<std::string, std::string> cases[] = {
        {"a    b", "a b"},
        {"    ", ""},
        {"a\t\tb", "a\t\tb"},
        {"\ta b\t", "a b"},
        {"  a  b   c ", "a b c"},
        {"", ""},
        {"a \t b", "a \t b"},
        {"\xA0"
         "a",
         "\xA0"
         "a"},
        // Pairs of spaces on either side of eight-byte steps, after long runs without one.
        {"abcdefg  hijklmnop", "abcdefg hijklmnop"},
        {"abcdefgh  ijklmnop", "abcdefgh ijklmnop"},
        {"a b c d e f g h i j k l m n o  p", "a b c d e f g h i j k l m n o p"},
        {"abcdefgh ", "abcdefgh"},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TComFunc::CollapseSpaces(text), expected);
    }
}

TEST(ComFunc, ReplaceIsLiteralSubstituteExpands)
{
    // Replace inserts its replacement literally, so "$2" and backslashes pass through. Substitute
    // expands $n, and a group the pattern lacks gives empty text.
    EXPECT_EQ(TComFunc::RegexReplace("abc", "b", "$2", false), "a$2c");
    EXPECT_EQ(TComFunc::RegexReplace("abc", "b", "\\\\", false), "a\\\\c");
    EXPECT_EQ(TComFunc::RegexSubstitute("abc", "b", "$2", false), "ac");
    EXPECT_EQ(TComFunc::RegexSubstitute("abc", "(b)", "<$1>", false), "a<b>c");
}

TEST(ComFunc, ResultsAreTrimmedAndLetterCaseFollowsTheFlag)
{
    // Results lose leading and trailing spaces, so "(x)" with its brackets turned to spaces ends
    // as "x". A true flag makes letter case significant, so "b" then misses "B".
    EXPECT_EQ(TComFunc::RegexReplace("(x)", kBracketPattern, " ", false), "x");
    EXPECT_EQ(TComFunc::RegexReplace("ABC", "b", "-", false), "A-C");
    EXPECT_EQ(TComFunc::RegexReplace("ABC", "b", "-", true), "ABC");
    // With $2, the edge-mark pattern keeps the word between its edge marks. Inner marks stay
    // ("U.S"), a text of marks only becomes empty, an inner tab is dropped, and only part of each
    // long quote run goes.
    EXPECT_EQ(TComFunc::RegexSubstitute(" word ", kEdgeMarkPattern, "$2", false), "word");
    EXPECT_EQ(TComFunc::RegexSubstitute(" U.S. ", kEdgeMarkPattern, "$2", false), "U.S");
    EXPECT_EQ(TComFunc::RegexSubstitute(" 'tis ", kEdgeMarkPattern, "$2", false), "tis");
    EXPECT_EQ(TComFunc::RegexSubstitute(" boys' ", kEdgeMarkPattern, "$2", false), "boys");
    EXPECT_EQ(TComFunc::RegexSubstitute(" \"No!\" ", kEdgeMarkPattern, "$2", false), "No");
    EXPECT_EQ(TComFunc::RegexSubstitute(" ... ", kEdgeMarkPattern, "$2", false), "");
    EXPECT_EQ(TComFunc::RegexSubstitute(" a\tb ", kEdgeMarkPattern, "$2", false), "ab");
    EXPECT_EQ(TComFunc::RegexSubstitute(" '''''''''''x''''''''''' ", kEdgeMarkPattern, "$2", false),
              "'''x'''");
}

TEST(ComFunc, ProgramPatternsOnSentences)
{
    // The four high bytes between the words end as a single space.
    EXPECT_EQ(TComFunc::RegexReplace("well\xA1\xAA\xA1\xAA"
                                     "done",
                                     kBracketPattern, " ", false),
              "well done");
    // "a--b" stays while "a---b" splits. The double spaces left inside "i x  i" show that results
    // are trimmed but not collapsed.
    EXPECT_EQ(TComFunc::RegexReplace("a--b a---b <i>x</i>", kBracketPattern, " ", false), "a--b a b  i x  i");
    // Matches do not overlap. In " a , . b " the match " , " takes the space before ".", so ". "
    // finds no leading space and stays.
    EXPECT_EQ(TComFunc::RegexReplace(" a , . b ", " [,.?!;:'\"] ", " ", false), "a . b");
    // Likewise, the first " , " uses the space before the second comma, so that comma survives. "
    // ; " becomes a space, which is then trimmed.
    EXPECT_EQ(TComFunc::RegexReplace(" , , x ; ", " [,.?!;:'\"] ", " ", false), ", x");
    EXPECT_EQ(TComFunc::RegexReplace("it's TOM'S", "'s", " 's", false), "it 's TOM 's");
    // Into a kept buffer: what it held before does not show through.
    std::string kept = "a long text held before";
    TComFunc::RegexReplace(" x , y ", " [,.?!;:'\"] ", " ", false, kept);
    EXPECT_EQ(kept, "x y");
}

TEST(ComFunc, Split)
{
    struct TCase {
        std::string Text;
        std::vector<std::string> Pieces;
    };
    // Each space splits, so adjacent, leading or trailing spaces give empty pieces, and the empty
    // text gives one empty piece.
    const TCase cases[] = {
        {"a b", {"a", "b"}}, {"", {""}}, {"a  b", {"a", "", "b"}}, {"a ", {"a", ""}}, {" a", {"", "a"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        std::vector<std::string> pieces;
        TComFunc::RegexSplit(c.Text, " ", pieces);
        EXPECT_EQ(pieces, c.Pieces);
        // The string_view form points into c.Text and must give the same pieces.
        std::vector<std::string_view> views;
        TComFunc::RegexSplit(c.Text, " ", views);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.Pieces);
    }
    // Split appends to the vector and keeps what it held.
    std::vector<std::string> kept{"z"};
    TComFunc::RegexSplit("a b", " ", kept);
    EXPECT_EQ(kept, (std::vector<std::string>{"z", "a", "b"}));
    // Split takes no case flag and matches letter case exactly.
    std::vector<std::string> caseSignificant;
    TComFunc::RegexSplit("aXbxc", "x", caseSignificant);
    EXPECT_EQ(caseSignificant, (std::vector<std::string>{"aXb", "c"}));
}

TEST(ComFunc, FirstPos)
{
    // Positions are 1-based and 0 means no match. A pattern that can match empty text reports 1,
    // even on empty input. In "we've" the apostrophe is byte 3.
    EXPECT_EQ(TComFunc::RegexFirstPos("abc1", "\\d", false), 4);
    EXPECT_EQ(TComFunc::RegexFirstPos("abc", "\\d", false), 0);
    EXPECT_EQ(TComFunc::RegexFirstPos("TOM'S", "'s", false), 4);
    EXPECT_EQ(TComFunc::RegexFirstPos("TOM'S", "'s", true), 0);
    EXPECT_EQ(TComFunc::RegexFirstPos("", "x*", false), 1);
    EXPECT_EQ(TComFunc::RegexFirstPos("abc", "x*", false), 1);
    EXPECT_EQ(TComFunc::RegexFirstPos("we've", "('ve|'d|'ll|n't|'m|'re)$", false), 3);
}

TEST(ComFunc, EmptyPatternFailsEveryOperation)
{
    // Each operation throws on an empty pattern, and Split adds no piece first.
    std::vector<std::string> pieces;
    EXPECT_THROW(TComFunc::RegexReplace("a", "", "", false), ERegExpr);
    EXPECT_THROW(TComFunc::RegexSubstitute("a", "", "", false), ERegExpr);
    EXPECT_THROW(TComFunc::RegexSplit("a", "", pieces), ERegExpr);
    EXPECT_THROW(TComFunc::RegexFirstPos("", "", false), ERegExpr);
    EXPECT_TRUE(pieces.empty());
}

}  // namespace
