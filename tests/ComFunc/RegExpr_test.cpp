// The pattern dialect through TRegExpr: syntax, order of preference, groups, anchors, letter
// case, classes, escapes and modifiers. Each row is pattern, text, expected "pos,len|group|...".
#include "ComFunc/RegExpr.h"
#include "unOstrelle/EnginePatterns.h"
#include "HardPatterns.h"
#include "RegExprTestUtil.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// One table row. Expected is "pos,len" with a 1-based position, then one "|group" entry per group;
// it may also be "none" or "error: <what>". The number of bars in Expected sets how many groups
// DescribeLike reports, so a row checks only the groups it lists.
struct TSearchCase {
    std::string Pattern;
    std::string Text;
    std::string Expected;
};

void CheckAll(const std::vector<TSearchCase> &cases, bool ignoreCase = false)
{
    for (const TSearchCase &c : cases) {
        // All rows share one EXPECT_EQ, so the trace is what names the failing row.
        SCOPED_TRACE("pattern \"" + c.Pattern + "\" text \"" + c.Text + "\"");
        EXPECT_EQ(DescribeLike(c.Expected, c.Pattern, c.Text, ignoreCase), c.Expected);
    }
}

TEST(RegExprSearch, OrderOfPreference)
{
    // Preference is not length. The leftmost start wins, then the earlier alternative and the
    // greedy or lazy choice: "a|ab" on "ab" gives length 1. "$" on "abc" gives 4,0, one past the
    // last byte. An empty group shows as nothing after its bar; a group that took no part shows as
    // "-". Under (?-g), "a+" takes one "a", as "a+?" does.
    CheckAll({
        {"a|ab", "ab", "1,1"},
        {"ab|a", "ab", "1,2"},
        {"a*", "aaa", "1,3"},
        {"a*?", "aaa", "1,0"},
        {"a+?", "aaa", "1,1"},
        {"a??b", "ab", "1,2"},
        {"a{1,2}?", "aaa", "1,1"},
        {"(a|ab)(c|bcd)(d*)", "abcd", "1,4|a|bcd|"},
        {"(a*)(a*)", "aa", "1,2|aa|"},
        {"(a*?)(a*)", "aa", "1,2||aa"},
        {"x*", "abc", "1,0"},
        {"x*", "", "1,0"},
        {"$", "abc", "4,0"},
        {"b", "abcb", "2,1"},
        {"(ab){2}", "ababab", "1,4|ab"},
        {"(ab){2,}?", "ababab", "1,4|ab"},
        {"(a|b){1,3}c", "abbc", "1,4|b"},
        {"(ab)*?c", "ababc", "1,5|ab"},
        {"(a)??a", "a", "1,1|-"},
        {"(a)?a", "a", "1,1|-"},
        {"(a)?b", "ab", "1,2|a"},
        {"(?-g)a+", "aaa", "1,1"},
        {"(?-g)a+?", "aaa", "1,1"},
        {"(?-g)(ab)*c", "ababc", "1,5|ab"},
        {kEdgeMarkPattern, " U.S. ", "1,6||U.S|."},
        {kEdgeMarkPattern, " \"No!\" ", "1,7|\"|No|!\""},
    });
}

TEST(RegExprSearch, GroupsFromTheSuccessfulPath)
{
    // A group keeps the text of its last pass on the path that succeeded: "(a|b)+" on "abb" leaves
    // "b". A backreference to a group with no match fails rather than matching empty: "(a)|\1b"
    // and "\1(a)" give none. So does a reference to a group number the pattern lacks, as with
    // "b\2". Without I, the comparison keeps case, so "(a)\1" fails on "aA".
    CheckAll({
        {"(a|b)+", "abb", "1,3|b"},
        {"(\\w)*", "xyz", "1,3|z"},
        {"(a)|b", "b", "1,1|-"},
        {"((a)|b)+", "ab", "1,2|b|a"},
        {"(a(b)?)+", "aba", "1,3|a|b"},
        {"(a+)b\\1", "aabaa", "1,5|aa"},
        {"(a)\\1", "aA", "none"},
        {"(a)|\\1b", "b", "none"},
        {"\\1(a)", "aa", "none"},
        {"(a)(x)", "ax", "1,2|a|x"},  // leaves group 2 at offsets 1..2 behind, for the row below
        {"b\\2", "bx", "none"},       // a group the pattern does not have never matches
        {"(a)\\2", "ab", "none"},
        {"b|\\3", "ab", "2,1"},
        {"(a*)b\\1*c", "bc", "1,2|"},
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)", "abcdefghijklmn", "1,14|a|b|c|d|e|f|g|h|i|j|k|l|m|n"},
    });
}

TEST(RegExprSearch, SyntaxOfAtomsAndCounts)
{
    // A "{" that does not open a valid count is a plain byte: "a{", "a{x}", "a{,2}", "{2}" and
    // "x{1" match themselves. "a{0}b" drops the "a". By default "." takes "\n"; (?-s) keeps out
    // "\n" and "\r" but still takes \x01. "\x{}" is a NUL and "\q" is a literal "q". "\s" takes
    // "\f" but not "\v". "$" holds only at the very end, never before a final "\n". "a||b" matches
    // empty at 1, before "b" is tried.
    CheckAll({
        {"abc+", "abcc", "1,4"},
        {"abc*", "ab", "1,2"},
        {"a{2}", "aaa", "1,2"},
        {"a{2,}", "aaaa", "1,4"},
        {"a{0}b", "ab", "2,1"},
        {"a{", "a{", "1,2"},
        {"a{x}", "a{x}", "1,4"},
        {"a{,2}", "a{,2}", "1,5"},
        {"{2}", "{2}", "1,3"},
        {"x{1", "x{1", "1,3"},
        {"a]}", "a]}", "1,3"},
        {"a.b", "a\nb", "1,3"},
        {"(?-s)a.b", "a\nb", "none"},
        {"(?-s)a.b", "a\rb", "none"},
        {"(?-s)a.b",
         "a\x01"
         "b",
         "1,3"},
        {"a(?#xyz)b", "ab", "1,2"},
        {"()", "x", "1,0|"},
        {"a||b", "b", "1,0"},
        {"\\t\\n\\r\\f\\a\\e", "\t\n\r\f\a\x1b", "1,6"},
        {"\\x41\\x{42}\\x{043}\\x{}", std::string("ABC\0", 4), "1,4"},
        {"\\.\\(\\\\\\q", "a.(\\q", "2,4"},
        {"\\d+", "ab123", "3,3"},
        {"\\D", "1a", "2,1"},
        {"\\s", "a\vb", "none"},
        {"\\s", "a\fb", "2,1"},
        {"\\S+", " ab ", "2,2"},
        {"\\w+",
         "\xE9"
         "ab_1",
         "2,4"},
        {"\\W", "a\xE9", "2,1"},
        {".txt", "notes-txt.seg", "6,4"},
        {"('ve|'d|'ll|n't|'m|'re)$", "we've", "3,3|'ve"},
        {"('ve|'d|'ll|n't|'m|'re)$", "we've.", "none"},
        {"('ve|'d|'ll|n't|'m|'re)$", "we've\n", "none"},
        {"(<s>|<\\s>|\\d\\.\\t)", "x< >", "2,3|< >"},
        {"(<s>|<\\s>|\\d\\.\\t)", "12.\tx", "2,3|2.\t"},
    });
}

TEST(RegExprSearch, Classes)
{
    // "]" right after "[" or "[^" is literal. "-" at either end of a class, or right after a
    // range, is literal, so "[a-c-e]" holds a-c, "-" and "e" but not "d". A class escape at either
    // end of a would-be range stops it being a range: "[a-\d]" holds "a", "-" and the digits. By
    // default, "[\xE0-\xFF]" also takes "\xB8" and "[\xC0-\xDF]" also takes "\xA8"; (?-r) turns
    // this off. The reversed range "[\xE0-\xDF]" takes all four bytes given.
    CheckAll({
        {"[a-c]+", "xbcay", "2,3"},
        {"[^a-c]", "abcd", "4,1"},
        {"a[^b]", "a", "none"},
        {"[]a]+", "a]b", "1,2"},
        {"[^]a]", "]ab", "3,1"},
        {"[a-]+", "-a", "1,2"},
        {"[-a]+", "a-", "1,2"},
        {"[a-c-e]+", "-e", "1,2"},
        {"[a-c-e]", "d", "none"},
        {"[\\d-z]+", "5-z", "1,3"},
        {"[a-\\d]+", "a-5", "1,3"},
        {"[a-\\D]+", "a-D", "1,3"},
        {"[\\D\\S\\W]+", "DSW", "1,3"},
        {"[\\D]", "5", "none"},
        {"[\\b]", "b", "1,1"},
        {"[\\t]", "\t", "1,1"},
        {"[\\x41-\\x43]+", "ABCD", "1,3"},
        {"[\\]]", "]", "1,1"},
        {"[\\\\]", "\\", "1,1"},
        {"[.?]+", "a?.", "2,2"},
        {"[\xE0-\xFF]", "\xB8", "1,1"},
        {"(?-r)[\xE0-\xFF]", "\xB8", "none"},
        {"[\xC0-\xDF]", "\xA8", "1,1"},
        {"[\xE0-\xDF]+", "\xC0\xFF\xA8\xB8", "1,4"},
        {"[\\(\\)\\[\\]<>/\\\\]|\xA1\xAA\xA1\xAA|(---)", "a--b\xA1\xAA\xA1\xAA", "5,4|-"},
        {"[\\(\\)\\[\\]<>/\\\\]|\xA1\xAA\xA1\xAA|(---)", "a---b", "2,3|---"},
    });
}

TEST(RegExprSearch, Anchors)
{
    // Without (?m), "$" and "\Z" hold only at the very end. With (?m), a line ends at "\n", "\r\n"
    // or a lone "\r", and no anchor falls between the "\r" and the "\n" of a pair: "(?m)\r$" and
    // "(?m)^\n" both give none on "a\r\n". "\A" and "\Z" stay text ends under (?m). On empty text,
    // "\b" fails and "\B" holds. "\xE9" is not a word byte, so "a\b" holds before it.
    CheckAll({
        {"^a", "ba", "none"},
        {"a$", "a\n", "none"},
        {"a$", "ba", "2,1"},
        {"(?m)a$", "a\nb", "1,1"},
        {"(?m)^b", "a\nb", "3,1"},
        {"(?m)^b", "a\r\nb", "4,1"},
        {"(?m)^b", "a\rb", "3,1"},
        {"(?m)$", "a\r\nb", "2,0"},
        {"(?m)\\r$", "a\r\n", "none"},
        {"(?m)^\\n", "a\r\n", "none"},
        {"(?m)\\n^", "a\n", "2,1"},
        {"(?m)\\Aa", "b\na", "none"},
        {"(?m)a\\Z", "a\nb", "none"},
        {"a\\Z", "ba", "2,1"},
        {"\\bfoo\\b", "a foo.", "3,3"},
        {"\\bfoo", "afoo", "none"},
        {"\\Boo", "foo", "2,2"},
        {"\\b", "", "none"},
        {"\\B", "", "1,0"},
        {"a\\b", "a\xE9", "1,1"},
    });
}

TEST(RegExprSearch, LetterCaseAndModifierScope)
{
    // An inline (?i) lasts until its group closes. Inside "(a(?i)b|c)" it also reaches the later
    // branch "c", so "Cd" matches while "cD" does not. At the top level it spans "|". Under (?i) a
    // backreference ignores case, and "[^a]" rejects "A". (?x) drops spaces and "#" comments up to
    // the newline, but keeps escaped spaces and spaces in a class. In "(?x)a (?-x) b", the space
    // before (?-x) is dropped and the one after it is kept.
    CheckAll({
        {"(?i)abc", "xABC", "2,3"},
        {"a(?i)b", "aB", "1,2"},
        {"a(?i)b", "AB", "none"},
        {"((?i)a)b", "AB", "none"},
        {"((?i)a)b", "Ab", "1,2|A"},
        {"(?i)a(?-i)b", "AB", "none"},
        {"(?i)x|a", "A", "1,1"},
        {"(a(?i)b|c)d", "Cd", "1,2|C"},
        {"(a(?i)b|c)d", "cD", "none"},
        {"(?i)(a)\\1", "aA", "1,2|a"},
        {"(?i)[^a]", "A", "none"},
        {"(?i)[a-c]+", "ABC", "1,3"},
        {"(?i)\xE9", "\xC9", "1,1"},
        {"(?i)\xFF", "\x9F", "1,1"},
        {"(?i)\\d\\s\\w", "1 a", "1,3"},
        {"'s", "TOM'S", "none"},
        {"(?x) a b # comment\n c", "abc", "1,3"},
        {"(?x)a\\ b", "a b", "1,3"},
        {"(?x)[ ]", " ", "1,1"},
        {"(?x)a (?-x) b", "a b", "1,3"},
    });
    CheckAll(
        {
            {"'s", "TOM'S", "4,2"},
            {"[^s]'", "S'", "none"},
            {"(?-i)a", "A", "none"},
        },
        true);
}

TEST(RegExprSearch, ModifierIBeforeOrAfterThePattern)
{
    TRegExpr before;
    before.SetModifierI(true);
    before.SetExpression("abc");
    TRegExpr after;
    after.SetExpression("abc");
    // Without I, "ABC" fails; the expression is already set at this point.
    EXPECT_FALSE(after.Exec("ABC"));
    after.SetModifierI(true);
    EXPECT_TRUE(before.Exec("ABC"));
    EXPECT_TRUE(after.Exec("ABC"));
    EXPECT_EQ(after.MatchPos(0), 1);
    EXPECT_FALSE(after.Exec("xyz"));
    // After a failed Exec, MatchPos(0) is -1; MatchLen of group 15, which the pattern lacks, is -1
    // as well.
    EXPECT_EQ(after.MatchPos(0), -1);
    EXPECT_EQ(after.MatchLen(15), -1);
}

TEST(RegExprSearch, AmbiguousRepetitionsStayPolynomial)
{
    // Each of these rows has nested or ambiguous repetition on 40 to 120 bytes with no match. They
    // must finish, which a search that tried every split in turn would not.
    std::string as(40, 'a');
    EXPECT_EQ(DescribeSearch("(a|a)*b", as, 1), "none");
    EXPECT_EQ(DescribeSearch("(x+x+)+y", std::string(40, 'x'), 1), "none");
    EXPECT_EQ(DescribeSearch("(a|aa)+$", as + "!", 1), "none");
    // The compile step rejects a repeated group whose operand can match empty, so the search never
    // runs.
    EXPECT_EQ(DescribeSearch("(a*a*)*?c", as, 0), "error: TRegExpr(comp): *+ Operand Could Be Empty (pos 6)");
    EXPECT_EQ(DescribeSearch(".*.*.*.*.*=", as + as + as, 0), "none");
}

TEST(RegExprSearch, HardPatternsGiveExactResults)
{
    // Keyed by row name. Together with the size check at 401 and the .at lookup at 404, which
    // throws on an unknown name, every shared row must have an expectation.
    const std::map<std::string, std::string> expected = {
        {"counted_word_loop", "none"},
        {"plain_word_loop", "none"},
        {"lazy_alternation", "none"},
        {"counted_alternation", "none"},
        {"lazy_nested_plus", "none"},
        {"counted_dot_star", "none"},
        {"lazy_same_twice", "none"},
        {"backref_elsewhere", "none"},
        {"backref_after_optional", "error: TRegExpr(exec): Pattern Too Complex For The Text"},
        {"alternation_3000_digits", "none"},
        {"dot_star_4000_x", "1,4095"},
        {"dot_star_4000_x_absent", "none"},
        {"control_plain_alternation", "none"},
        {"control_plain_alternation_4k", "none"},
    };
    const std::vector<THardPattern> rows = HardPatterns();
    ASSERT_EQ(rows.size(), expected.size());
    std::vector<TSearchCase> cases;
    for (const THardPattern &row : rows)
        cases.push_back({row.Pattern, row.Text, expected.at(row.Name)});
    // Twins that match, so that remembering tried states is seen to keep every success.
    const std::string a24 = std::string(24, 'a');
    const std::string a32 = std::string(32, 'a');
    // "(\w+){1,}\.txt" on the path: "\w" excludes "/", so the match starts after "/srv/corpus/"
    // (12 bytes) at 13. Its length is 26 word bytes plus ".txt", which is 30. One greedy pass
    // takes the whole word, so group 1 is "LessonsOfTheWinterTerm2024".
    cases.insert(cases.end(),
                 {
                     {"(\\w+){1,}\\.txt", "/srv/corpus/LessonsOfTheWinterTerm2024.txt",
                      "13,30|LessonsOfTheWinterTerm2024"},
                     {"(a|aa)+?$", a32, "1,32|a"},
                     {"(a|aa){1,}$", a32, "1,32|a"},
                     {"(a+)+?b", a24 + "b", "1,25|" + a24},
                     {"(.*a){1,}b", a24 + "b", "1,25|" + a24},
                     {"(a|a)*?b", a24 + "b", "1,25|a"},
                     {"(a|aa)+$|(z)\\2", std::string(36, 'a'), "1,36|a|-"},
                     {"(a*)?\\1@", "aaaa@", "1,5|aa"},
                     {"(a|aa)+$" + Repeated("|\\d", 3000), Path4K("/notes7.txt"), "4092,1"},
                 });
    CheckAll(cases, true);
}

TEST(RegExprSearch, RepeatedGroupLimitsHoldWhileStatesAreRemembered)
{
    // Long enough runs that the search remembers tried states; the counts still bound each loop.
    const std::string a40 = std::string(40, 'a');
    // On 40 "a"s, "(a|aa){3,5}$" must end at the end: five passes of "aa" cover 10 bytes, so the
    // match starts at 41-10=31. Anchored at ^, the greedy count takes five one-byte passes (1,5),
    // because "a" is the preferred branch; the lazy count stops at three (1,3).
    // "((a|aa){2}b?){3}c" uses 12 "a"s in three passes of "aaaa", so it starts at 29 and has
    // length 13.
    CheckAll({
        {"(a|aa){3,5}$", a40, "31,10|aa"},
        {"(a|aa){3,5}?$", a40, "31,10|aa"},
        {"^(a|aa){3,5}", a40, "1,5|a"},
        {"^(a|aa){3,5}?", a40, "1,3|a"},
        {"((a|aa){2}b?){3}c", a40 + "c", "29,13|aaaa|aa"},
        {"(a|aa){20}$", a40, "1,40|aa"},
        {"(a|aa){21}b", a40, "none"},
    });
}

// An empty pass of a repeated group counts as one of its passes: a counted group makes its
// count of passes before it gives up, as its greedy and lazy twins do.
TEST(RegExprSearch, AnEmptyPassCountsAsAPass)
{
    // "()(\ba?\1){2}" on "ab": a first pass taking "a" leaves no word boundary at 2, so a? backs
    // off. The empty pass at 1 counts as pass one, and pass two takes "a": 1,1. In "()(\1|a){3}b"
    // on "aab", the empty branch is preferred; the search settles on empty, "a", "a" and group 2
    // is "a". In "()(a|\1){3}b", "a", "a" is followed by an empty third pass before "b", so group
    // 2 is empty.
    CheckAll({
        {"()(\\ba?\\1){2}", "ab", "1,1||a"},
        {"()(\\ba?\\1){2,}", "ab", "1,1||a"},
        {"()(\\ba?\\1){2,}?", "ab", "1,1||a"},
        {"()(\\ba?\\1)+", "ab", "1,1||a"},
        {"()(\\ba?\\1)+?", "ab", "1,1||a"},
        {"()(\\1|a){3}b", "aab", "1,3||a"},
        {"()(a|\\1){3}b", "aab", "1,3||"},
    });
}

TEST(RegExprSearch, LongTextsNeedNoDeepStack)
{
    // Repetition over 200000 bytes; each row must complete without running out of stack. The last
    // row has no closing space, so it gives none.
    std::string text(200000, 'a');
    EXPECT_EQ(DescribeSearch("(a|b)*$", text, 1), "1,200000|a");
    EXPECT_EQ(DescribeSearch("(ab|a)*$", text, 1), "1,200000|a");
    EXPECT_EQ(DescribeSearch("(a*)*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 0),
              "error: TRegExpr(comp): *+ Operand Could Be Empty (pos 4)");
    EXPECT_EQ(DescribeSearch("\\s(.*?)(x{0,8})\\s", " " + text, 0), "none");
}

}  // namespace
