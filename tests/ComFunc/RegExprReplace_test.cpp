// The loops over every match (replace, split) and the template expansion, including the rule
// that after a match of the empty text the search moves on one character while the copy does not.
#include "ComFunc/AnsiCase.h"
#include "ComFunc/ComFunc.h"

#include <gtest/gtest.h>

namespace {

TEST(RegExprReplace, EveryMatchLeftToRight)
{
    struct TCase {
        std::string Text, Pattern, Replacement, Expected;
    };
    const TCase cases[] = {
        {"abc", "x*", "-", "-a-b-c-"}, {"xa", "x*", "-", "--a-"},      {"", "x*", "-", "-"},
        {"aaa", "a", "b", "bbb"},      {"aaaa", "aa", "a", "aa"},      {"banana", "ana", "_", "b_na"},
        {"aaa", "^a", "b", "baa"},     {"ab ab", "\\bab", "X", "X X"}, {"abc", "q", "-", "abc"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Pattern + " in " + c.Text);
        EXPECT_EQ(TComFunc::RegexReplace(c.Text, c.Pattern, c.Replacement, true), c.Expected);
    }
}

TEST(RegExprReplace, SplitKeepsOnePieceMoreThanMatches)
{
    std::vector<std::string> pieces;
    TComFunc::RegexSplit("ab", "x*", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"", "a", "b", ""}));
    pieces.clear();
    TComFunc::RegexSplit("a,b;;c", "[,;]", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST(RegExprReplace, EveryMatchOfAFewBytesFoundAtEveryPlaceOfLongAndShortTexts)
{
    // Texts of up to 40 bytes with marks at two places: every match is found, whether it lies in a
    // whole block of sixteen bytes, in the tail, or after a match in the same block; bytes other
    // than the set's, also above 127, are never taken.
    auto isMark = [](char c) { return c == ',' || c == '\xA1'; };
    for (size_t length = 1; length <= 40; ++length)
        for (size_t first = 0; first < length; ++first)
            for (size_t second = first; second < length; second += 7) {
                std::string text(length, 'a');
                for (size_t k = 0; k < length; k += 3)
                    text[k] = k % 2 ? '\xA2' : ' ';
                text[first] = ',';
                text[second] = '\xA1';
                SCOPED_TRACE(std::to_string(length) + " " + std::to_string(first) + " " +
                             std::to_string(second));
                std::string marksOut = text;
                for (char &c : marksOut)
                    if (isMark(c) || c == ';')
                        c = '#';
                std::string result;
                TComFunc::RegexReplace(text, "[,;\xA1]", "#", true, result);
                EXPECT_EQ(result, TrimControl(marksOut));
                TComFunc::RegexReplace(text, "[,;\xA1(){}<>/|~]", "#", true,
                                       result);  // more than eight bytes
                EXPECT_EQ(result, TrimControl(marksOut));
                // A mark between two spaces, matched left to right without overlap.
                std::string lonesOut;
                for (size_t k = 0; k < text.size();) {
                    if (k + 2 < text.size() && text[k] == ' ' && isMark(text[k + 1]) && text[k + 2] == ' ') {
                        lonesOut += '_';
                        k += 3;
                    } else {
                        lonesOut += text[k++];
                    }
                }
                TComFunc::RegexReplace(text, " [,\xA1] ", "_", true, result);
                EXPECT_EQ(result, TrimControl(lonesOut));
            }
}

TEST(RegExprReplace, TemplateExpansion)
{
    // The match of "(a)(b)?(c)" in "[ac]" is "ac": group 1 "a", group 2 took no part, group 3 "c".
    const std::pair<std::string, std::string> cases[] = {
        {"$1", "a"},      {"${1}", "a"}, {"$&", "ac"},   {"${&}", "ac"},
        {"$0", "ac"},     {"${}", "ac"}, {"$2", ""},     {"$3", "c"},
        {"$15", ""},      {"$10", ""},   {"$01", "a"},   {"$1$3", "ac"},
        {"$3$1x", "cax"}, {"$", "$"},    {"$x", "$x"},   {"${1", "${1"},
        {"${x}", "${x}"}, {"$$1", "$a"}, {"\\$1", "$1"}, {"\\\\", "\\"},
        {"a\\", "a\\"},   {"\\n", "n"},  {"", ""},       {"${99999999999999999999}", ""},
    };
    for (const auto &[templ, expansion] : cases) {
        SCOPED_TRACE(templ);
        EXPECT_EQ(TComFunc::RegexSubstitute("[ac]", "(a)(b)?(c)", templ, true), "[" + expansion + "]");
    }
}

}  // namespace
