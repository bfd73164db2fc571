// Differential check of the whole match against std::regex (ECMAScript, also a leftmost,
// first-in-preference backtracker) over small generated patterns and all short texts over "ab".
// Group 0 is compared everywhere; the other groups only where no group is repeated, since
// ECMAScript clears the groups inside a repeated group on each iteration.
#include "ComFunc/RegExpr.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

// The generator combines each atom with each quantifier, and only the group quantifiers go on
// groups.
const char *const kAtoms[] = {"a", "b", "."};
const char *const kQuantifiers[] = {"", "*", "+", "?", "{0,2}", "*?", "+?"};
const char *const kGroupQuantifiers[] = {"", "*", "{0,2}", "+?"};

// Every atom with every quantifier: 3 × 7 = 21 pieces.
std::vector<std::string> Pieces()
{
    std::vector<std::string> pieces;
    for (const char *atom : kAtoms)
        for (const char *quantifier : kQuantifiers)
            pieces.push_back(std::string(atom) + quantifier);
    return pieces;
}

/// Patterns of up to three atoms: sequences, alternations and quantified groups of them.
std::vector<std::string> Patterns()
{
    std::vector<std::string> pieces = Pieces();
    // A set drops patterns built twice, such as "a" from several loops, and fixes their order.
    std::set<std::string> patterns;
    for (const std::string &p : pieces) {
        patterns.insert(p);
        for (const std::string &q : pieces) {
            patterns.insert(p + q);
            patterns.insert(p + "|" + q);
            for (const char *quantifier : kGroupQuantifiers) {
                patterns.insert("(" + p + q + ")" + quantifier);
                patterns.insert("(" + p + "|" + q + ")" + quantifier);
            }
        }
    }
    // Fixed prefixes, each paired with every piece in sequence, inside an alternation group, and
    // behind a group alternated with it.
    const char *const fixed[] = {"a", ".", "ab", "b*", "a+?"};
    for (const char *p : fixed)
        for (const char *q : fixed)
            for (const std::string &r : pieces) {
                patterns.insert(std::string(p) + q + r);
                patterns.insert(std::string(p) + "(" + q + "|" + r + ")");
                patterns.insert(std::string("(") + p + ")" + q + "|" + r);
            }
    return {patterns.begin(), patterns.end()};
}

// Breadth first: each text at index k is extended by 'a' and 'b' until it reaches maxLength,
// giving 1+2+4+8+16+32 = 63 texts for 5. The loop indexes rather than iterates because push_back
// may reallocate.
std::vector<std::string> Texts(size_t maxLength = 5)
{
    std::vector<std::string> texts{""};
    for (size_t k = 0; k < texts.size(); ++k)
        if (texts[k].size() < maxLength)
            for (char c : {'a', 'b'})
                texts.push_back(texts[k] + c);
    return texts;
}

TEST(RegExprDifferential, WholeMatchAgreesWithEcmaScript)
{
    std::vector<std::string> texts = Texts();
    int compared = 0;
    for (const std::string &pattern : Patterns()) {
        TRegExpr ours;
        ours.SetExpression(pattern);
        // Compile errors surface only on the first search, so an empty search tells whether the
        // pattern is accepted.
        try {
            ours.Exec("");
        } catch (const ERegExpr &) {
            continue;  // groups that can match the empty text may not be repeated here
        }
        std::regex reference(pattern, std::regex::ECMAScript);
        for (const std::string &text : texts) {
            std::smatch m;
            bool found = std::regex_search(text, m, reference);
            bool ourFound = ours.Exec(text);
            // Both engines must agree on whether a match exists before the positions are compared.
            ASSERT_EQ(ourFound, found) << pattern << " in \"" << text << "\"";
            if (!found)
                continue;
            // Our positions are 1-based and std::regex's are 0-based, hence the +1.
            ASSERT_EQ(ours.MatchPos(0), m.position(0) + 1) << pattern << " in \"" << text << "\"";
            ASSERT_EQ(ours.MatchLen(0), m.length(0)) << pattern << " in \"" << text << "\"";
            ++compared;
        }
    }
    // Guards against most patterns being skipped, which would pass without testing much.
    EXPECT_GT(compared, 50000);
}

TEST(RegExprDifferential, RememberedStatesChangeNoMatch)
{
    // Ambiguous counted and lazy group repetitions over texts long enough that the search
    // remembers the states it has tried.
    const char *const patterns[] = {
        "(a|ab|b){2,}?b",  "(a|b)*?(ab){1,2}$",   "((a|b)(b|a)?){1,3}a$", "(.*?a){2}bb",      "(a|aa|b)+?$",
        "(ab|a|b){3,6}bb", "((ab|a){1,2}b?)+?aa", "(a+?b|b){2,}a$",       "^(a|ab|b){2,5}?$", "(ba|a|b){4}?a",
    };
    std::vector<std::string> texts;
    // A fixed seed for this linear congruential step makes the 300 texts the same on every run.
    // About one byte in three is 'b', and lengths run from 10 to 18.
    uint32_t seed = 12345;
    for (int k = 0; k < 300; ++k) {
        std::string text;
        for (size_t length = 10 + k % 9; text.size() < length;) {
            seed = seed * 1103515245u + 12345u;
            text += (seed >> 16) % 3 == 0 ? 'b' : 'a';
        }
        texts.push_back(text);
    }
    for (const char *pattern : patterns) {
        TRegExpr ours;
        ours.SetExpression(pattern);
        std::regex reference(pattern, std::regex::ECMAScript);
        for (const std::string &text : texts) {
            std::smatch m;
            bool found = std::regex_search(text, m, reference);
            ASSERT_EQ(ours.Exec(text), found) << pattern << " in \"" << text << "\"";
            if (!found)
                continue;
            ASSERT_EQ(ours.MatchPos(0), m.position(0) + 1) << pattern << " in \"" << text << "\"";
            ASSERT_EQ(ours.MatchLen(0), m.length(0)) << pattern << " in \"" << text << "\"";
        }
    }
}

/// "pos,len" of every group of a std::regex match, as TRegExpr reports them.
std::string ReferenceGroups(const std::smatch &m)
{
    // A group that took no part prints as "-1,-1", the form TRegExpr must report for it.
    std::string out;
    for (size_t g = 0; g < m.size(); ++g)
        out += m[g].matched ? std::to_string(m.position(g) + 1) + "," + std::to_string(m.length(g)) + " "
                            : "-1,-1 ";
    return out;
}

// count comes from std::regex's m.size(), group 0 included, so both strings list the same groups.
std::string OurGroups(const TRegExpr &re, size_t count)
{
    std::string out;
    for (size_t g = 0; g < count; ++g)
        out += std::to_string(re.MatchPos(static_cast<int>(g))) + "," +
            std::to_string(re.MatchLen(static_cast<int>(g))) + " ";
    return out;
}

TEST(RegExprDifferential, GroupsOutsideRepetitionsAgreeWithEcmaScript)
{
    const char *const firsts[] = {"a", "b", ".", "ab", "a|b", "b*", "(a)|b", "a(b)?"};
    const char *const seconds[] = {"a", ".", "a|b", "b*", "a*?", "(a)|b"};
    const char *const tails[] = {"", "b", "a$", ".*"};
    std::vector<std::string> texts = Texts(4);
    for (const char *x : firsts)
        for (const char *quantifier : kQuantifiers)
            for (const char *y : seconds)
                for (const char *tail : tails) {
                    // The quantifier binds to the last atom of x. "a(b)?" and "b*" with a
                    // quantifier fail to compile and are skipped, so no group sits inside a
                    // repetition and ECMAScript's clearing of groups does not apply.
                    std::string pattern = std::string("(") + x + quantifier + ")(" + y + ")" + tail;
                    TRegExpr ours;
                    ours.SetExpression(pattern);
                    try {
                        ours.Exec("");
                    } catch (const ERegExpr &) {
                        continue;  // a quantifier on a quantifier, or on what can match the empty text
                    }
                    std::regex reference(pattern, std::regex::ECMAScript);
                    for (const std::string &text : texts) {
                        std::smatch m;
                        bool found = std::regex_search(text, m, reference);
                        ASSERT_EQ(ours.Exec(text), found) << pattern << " in \"" << text << "\"";
                        if (found) {
                            ASSERT_EQ(OurGroups(ours, m.size()), ReferenceGroups(m))
                                << pattern << " in \"" << text << "\"";
                        }
                    }
                }
}

}  // namespace
