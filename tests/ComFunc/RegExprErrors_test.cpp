// Every failure of the pattern engine: exact message, compile position, and when it is raised.
#include "ComFunc/ComFunc.h"
#include "ComFunc/RegExpr.h"

#include <gtest/gtest.h>

#include "support/ExpectThrowMsg.h"

namespace {

// The marker for cases that expect no exception at all.
const std::string kNoError = "no error";

/// Expects the first search of `pattern` in `text` to raise ERegExpr with `message`, or to raise
/// nothing when `message` is kNoError.
void ExpectFirstSearch(const std::string &pattern, const std::string &message, const std::string &text = "a")
{
    SCOPED_TRACE(pattern);
    TRegExpr re;
    // SetExpression only stores the pattern; compiling, and any compile error, wait for the first
    // Exec.
    re.SetExpression(pattern);
    if (message == kNoError) {
        EXPECT_NO_THROW(re.Exec(text));
    } else {
        EXPECT_THROW_MSG(re.Exec(text), ERegExpr, message);
    }
}

std::string Repeated(const std::string &piece, int times)
{
    std::string out;
    for (int k = 0; k < times; ++k)
        out += piece;
    return out;
}

/// `depth` groups, each repeated by `count` around the one before, around "a".
std::string NestedCounted(int depth, const std::string &count)
{
    return Repeated("(", depth) + "a" + Repeated(")" + count, depth);
}

struct TErrorCase {
    std::string Pattern;
    std::string Message;
};

TEST(RegExprErrors, CompileErrorsGiveExactTextAndPosition)
{
    // Positions are 1-based, at the byte where parsing stopped: "x{3,1}" reports 5, the max digit.
    // Fifteen "(a)" report 43 = 14 × 3 + 1, the fifteenth "(". The same reversed high-byte range
    // passes under the default modifiers and fails once (?-r) turns r off. Eleven nested "{1}" or
    // "+?" groups overflow the loop stack, while "+" compiles to split and jump and uses none.
    const TErrorCase cases[] = {
        {"*.txt", "TRegExpr(comp): ?+*{ Follows Nothing (pos 1)"},
        {"(abc", "TRegExpr(comp): ParseReg Unmatched () (pos 4)"},
        {"a)", "TRegExpr(comp): ParseReg Unmatched () (pos 1)"},
        {"[abc", "TRegExpr(comp): Unmatched [] (pos 4)"},
        {"(?:x)", "TRegExpr(comp): Urecognized Modifier (pos 4)"},
        {"x{3,1}", "TRegExpr(comp): BRACE Min Param Greater then Max (pos 5)"},
        {"a|*", "TRegExpr(comp): ?+*{ Follows Nothing (pos 3)"},
        {"(+a)", "TRegExpr(comp): ?+*{ Follows Nothing (pos 2)"},
        {"??", "TRegExpr(comp): ?+*{ Follows Nothing (pos 1)"},
        {"(a|b))", "TRegExpr(comp): ParseReg Unmatched () (pos 5)"},
        {"((a)", "TRegExpr(comp): ParseReg Unmatched () (pos 4)"},
        {"a***", "TRegExpr(comp): Nested *?+ (pos 2)"},
        {"a*?+", "TRegExpr(comp): Nested *?+ (pos 3)"},
        {"a{2}{3}", "TRegExpr(comp): Nested *?+ (pos 4)"},
        {"a+{", "TRegExpr(comp): Nested *?+ (pos 2)"},
        {"^*", "TRegExpr(comp): *+ Operand Could Be Empty (pos 1)"},
        {"$+", "TRegExpr(comp): *+ Operand Could Be Empty (pos 1)"},
        {"\\b{2}", "TRegExpr(comp): *+ Operand Could Be Empty (pos 2)"},
        {"(a?)+", "TRegExpr(comp): *+ Operand Could Be Empty (pos 4)"},
        {"(a|)*", "TRegExpr(comp): *+ Operand Could Be Empty (pos 4)"},
        {"x(a*){2}", "TRegExpr(comp): *+ Operand Could Be Empty (pos 5)"},
        {"(?i)*", "TRegExpr(comp): *+ Operand Could Be Empty (pos 4)"},
        {"(?#c)+", "TRegExpr(comp): *+ Operand Could Be Empty (pos 5)"},
        {"\\xg1", "TRegExpr(comp): Bad Hex Digit (pos 2)"},
        {"\\x1g", "TRegExpr(comp): Bad Hex Digit (pos 3)"},
        {"\\x{1g}", "TRegExpr(comp): Bad Hex Digit (pos 4)"},
        {"[\\x1z]", "TRegExpr(comp): Bad Hex Digit (pos 4)"},
        {"[z-a]", "TRegExpr(comp): Invalid [] Range (pos 3)"},
        {"[a-c-b]", "no error"},
        {"(?-r)[\xE0-\xDF]", "TRegExpr(comp): Invalid [] Range (pos 8)"},
        {"[\xE0-\xDF]", "no error"},
        {"[a\\", "TRegExpr(comp): Parse Atom Trailing \\ (pos 3)"},
        {"[a-\\", "TRegExpr(comp): Parse Atom Trailing \\ (pos 4)"},
        {"\\x", "TRegExpr(comp): No Hex Code After \\x (pos 2)"},
        {"\\x4", "TRegExpr(comp): No Hex Code After \\x (pos 3)"},
        {"\\x{12", "TRegExpr(comp): No Hex Code After \\x (pos 5)"},
        {"\\x{100}", "TRegExpr(comp): Hex Code After \\x Is Too Big (pos 5)"},
        {"\\x{00ff}", "no error"},
        {"[]", "TRegExpr(comp): Unmatched [] (pos 2)"},
        {"[^", "TRegExpr(comp): Unmatched [] (pos 2)"},
        {"a\\", "TRegExpr(comp): Trailing \\ (pos 2)"},
        {"a{123456789}", "TRegExpr(comp): BRACES Argument Too Big (pos 11)"},
        {"a{1,123456789}", "TRegExpr(comp): BRACES Argument Too Big (pos 13)"},
        {"a{12345678}", "no error"},
        {"a(?#xx", "TRegExpr(comp): Unclosed (?#Comment) (pos 6)"},
        {"(?i", "TRegExpr(comp): Urecognized Modifier (pos 3)"},
        {"(?iq)", "TRegExpr(comp): Urecognized Modifier (pos 4)"},
        {"(?<n>x)", "TRegExpr(comp): Urecognized Modifier (pos 6)"},
        {"(?Im-Sx)", "no error"},
        {Repeated("(a)", 14), "no error"},
        {Repeated("(a)", 15), "TRegExpr(comp): ParseReg Too Many () (pos 43)"},
        {"", "TRegExpr(exec): Not Assigned Expression Property"},
        {NestedCounted(10, "{1}"), "no error"},
        {NestedCounted(11, "{1}"), "TRegExpr(exec): Loop Stack Exceeded"},
        {NestedCounted(11, "+?"), "TRegExpr(exec): Loop Stack Exceeded"},
        {NestedCounted(11, "+"), "no error"},
    };
    // Each case runs against the default text "a".
    for (const TErrorCase &c : cases) {
        ExpectFirstSearch(c.Pattern, c.Message);
    }
}

// A compile error carries its position. An error raised at search time, such as an empty pattern,
// carries none.
TEST(RegExprErrors, CompileErrorCarriesPositionAndNoPositionAtExec)
{
    TRegExpr re;
    re.SetExpression("x{3,1}");
    try {
        re.Exec("x");
        FAIL() << "no error";
    } catch (const ERegExpr &e) {
        EXPECT_EQ(e.CompilerErrorPos, std::optional<size_t>(5));
    }
    re.SetExpression("");
    try {
        re.Exec("x");
        FAIL() << "no error";
    } catch (const ERegExpr &e) {
        EXPECT_FALSE(e.CompilerErrorPos.has_value());
    }
}

// Errors come from Exec, not from the setters, and come again on every search rather than only the
// first. The TComFunc helpers behave the same over repeated calls.
TEST(RegExprErrors, RaisedBySearchNotBySetAndOnEverySearch)
{
    TRegExpr re;
    EXPECT_NO_THROW(re.SetExpression("(abc"));
    EXPECT_NO_THROW(re.SetModifierI(true));
    EXPECT_THROW(re.Exec("abc"), ERegExpr);
    EXPECT_THROW(re.Exec("abc"), ERegExpr);
    for (int call = 0; call < 3; ++call) {
        EXPECT_THROW(TComFunc::RegexFirstPos("abc", "*.txt", false), ERegExpr);
        EXPECT_THROW(TComFunc::RegexReplace("", "[a", "", true), ERegExpr);
    }
    TRegExpr none;
    EXPECT_THROW(none.Exec(""), ERegExpr);
}

TEST(RegExprErrors, LoopStackLimitOnlyWhenTheLoopsAreReached)
{
    // The leading "x" fails on every byte of "yyy", so the nested loops are never entered and no
    // loop stack error is raised.
    ExpectFirstSearch(std::string("x").append(NestedCounted(11, "{1}")), kNoError, "yyy");
}

TEST(RegExprErrors, ABackReferencePatternGetsBoundedWork)
{
    const std::string tooComplex = "TRegExpr(exec): Pattern Too Complex For The Text";
    const std::string as = std::string(40, 'a');
    // Exponentially many ways to split the run, each ending at a back-reference.
    ExpectFirstSearch("(a|aa)+\\1c", tooComplex, as + "b");
    // A pass of the counted group matches the empty text, and the count asks for 10^8 of them.
    ExpectFirstSearch("()(\\1){99999999}", tooComplex, "x");
    // The same patterns where a quick answer exists, and a back-reference over a long text.
    ExpectFirstSearch("(a|aa)+\\1c", kNoError, as + "c");
    // With a count of 3 the empty-group pattern has a quick answer.
    ExpectFirstSearch("()(\\1){3}", kNoError, "x");
    // The match starts after 200000 'x' bytes, at 1-based position 200001.
    const std::string longText = std::string(200000, 'x') + "abcabc";
    TRegExpr re;
    re.SetExpression("(abc)\\1");
    ASSERT_TRUE(re.Exec(longText));
    EXPECT_EQ(re.MatchPos(0), 200001);
    // The error comes again on every search, and the instance stays usable.
    re.SetExpression("(a|aa)+\\1c");
    EXPECT_THROW(re.Exec(as + "b"), ERegExpr);
    EXPECT_THROW(re.Exec(as + "b"), ERegExpr);
    // "aac" matches as "a", then \1 = "a", then "c", after the two failed searches.
    EXPECT_TRUE(re.Exec("aac"));
}

}  // namespace
