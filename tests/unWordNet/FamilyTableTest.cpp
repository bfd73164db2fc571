// Word families: the stem rule and the negative prefixes on tables of words, families made from a
// few links, and the family table the build made from WordNet.
#include "unWordNet/FamilyRule.h"
#include "unWordNet/FamilyTable.h"
#include "unWordNet/WordNetTables.h"

#include <gtest/gtest.h>

namespace {

TEST(FamilyRule, StemsAsALearnerSeesThem)
{
    const struct {
        const char *A;
        const char *B;
        bool Shared;
    } cases[] = {
        {"happy", "happiness", true},     {"decide", "decision", true},
        {"able", "ability", false},       {"explain", "explanation", true},
        {"act", "action", true},          {"die", "death", false},
        {"receive", "reception", false},  {"go", "gone", false},
        {"true", "truth", true},          {"nation", "national", true},
        {"destroy", "destruction", true}, {"ear", "bear", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SharesStem(c.A, c.B), c.Shared) << c.A << " " << c.B;
        EXPECT_EQ(SharesStem(c.B, c.A), c.Shared) << c.B << " " << c.A;
    }
}

TEST(FamilyRule, NegativePrefixes)
{
    const struct {
        const char *Word;
        const char *Base;
    } cases[] = {
        {"unhappy", "happy"},
        {"inactive", "active"},
        {"impossible", "possible"},
        {"illegal", "legal"},
        {"irregular", "regular"},
        {"dishonest", "honest"},
        {"nonexistent", "existent"},
        {"non-native", "native"},
        {"imitate", ""},
        {"ink", ""},
        {"under", "der"},
        {"unit", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NegativeBase(c.Word), c.Base) << c.Word;
}

TEST(FamilyRule, FamiliesFromLinks)
{
    TFamilyBuilder builder;
    builder.AddWord("happy", 37);
    builder.AddWord("act", 50);
    builder.AddWord("action", 90);
    EXPECT_TRUE(builder.LinkDerived("happy", "happiness"));
    EXPECT_TRUE(builder.LinkDerived("happily", "happy"));
    EXPECT_TRUE(builder.LinkNegative("unhappy", "happy"));
    EXPECT_TRUE(builder.LinkNegative("unhappily", "happily"));
    EXPECT_TRUE(builder.LinkDerived("act", "action"));
    EXPECT_TRUE(builder.LinkDerived("action", "actor"));
    EXPECT_FALSE(builder.LinkDerived("die", "death"));     // linked by WordNet, but no stem a learner sees
    EXPECT_FALSE(builder.LinkNegative("under", "happy"));  // no negative of it
    EXPECT_FALSE(builder.LinkNegative("invest", "happy"));
    const auto heads = builder.Heads();
    for (const char *word : {"happy", "happiness", "happily", "unhappy", "unhappily"})
        EXPECT_EQ(heads.at(word), "happy") << word;
    for (const char *word : {"act", "action", "actor"})
        EXPECT_EQ(heads.at(word), "act") << word;
    // Words never linked stay out: false friends that only look alike (universe, university), and
    // words a link joined to nothing.
    for (const char *word : {"die", "death", "under", "invest", "university"})
        EXPECT_FALSE(heads.contains(word)) << word;
}

TEST(FamilyTable, BuiltFromWordNet)
{
    const TFamilyTable table = LoadFamilyTable();
    const struct {
        const char *Word;
        const char *Head;
    } cases[] = {
        {"happiness", "happy"},
        {"unhappy", "happy"},
        {"unhappily", "happy"},
        {"decision", "decide"},
        {"illegal", "legal"},
        {"national", "nation"},
        {"imperfection", "perfect"},
        // Kept apart: look-alikes without a link, and a prefix WordNet does not make a negative of.
        {"university", "university"},
        {"universe", "universe"},
        {"invest", "invest"},
        {"discover", "discover"},
        {"selfie", "selfie"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(table.Head(c.Word), c.Head) << c.Word;
}

}  // namespace
