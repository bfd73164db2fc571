// The level-list reader on a table of list texts (indentation, numbers after words, blank lines,
// CR LF, 8-bit bytes), the lists it refuses with their messages, and a level set's lookup: the
// first list holding a word wins, letter case ignored.
#include <gtest/gtest.h>

#include "support/ExpectThrowMsg.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "unLevels/LevelLists.h"

namespace {

// One list text and what ParseLevelList must make of it: the words in file order, the family of
// each, and whether the text counts as a family list.
struct TListCase {
    const char *Name;
    std::string Text;
    std::vector<std::string> Words;
    // FamilyOf[i] is the family of Words[i]; families are numbered from 0 in file order.
    std::vector<uint32_t> FamilyOf;
    // In the table it is true exactly where some word line is indented.
    bool FamilyList;
};

TEST(LevelListReader, ReadsPlainAndFamilyLists)
{
    // Traced cases: a trailing number after a word is dropped and the word's case kept;
    // whitespace-only lines are skipped; in "dog\rdogs" a lone CR ends a line, so dogs is an
    // unindented headword of family 2; in "ice cream 4" the inner space stays and only the number
    // goes.
    const TListCase cases[] = {
        {"plain", "the\nof\nand\n", {"the", "of", "and"}, {0, 1, 2}, false},
        {"tab members",
         "abandon\n\tabandoned\n\tabandons\nable\n",
         {"abandon", "abandoned", "abandons", "able"},
         {0, 0, 0, 1},
         true},
        {"space members and numbers",
         "ABANDON 12\n  abandoned 3\n  abandons\t7\nABLE 0\n",
         {"ABANDON", "abandoned", "abandons", "ABLE"},
         {0, 0, 0, 1},
         true},
        {"blank lines between", "\n\ncat\n\n\tcats\n   \n\t\ndog\n", {"cat", "cats", "dog"}, {0, 0, 1}, true},
        {"CR LF and CR",
         "cat\r\n\tcats\r\ndog\rdogs\r\n",
         {"cat", "cats", "dog", "dogs"},
         {0, 0, 1, 2},
         true},
        {"8-bit bytes kept", "caf\xE9\n\tcaf\xE9s\n", {"caf\xE9", "caf\xE9s"}, {0, 0}, true},
        {"a number alone is a word", "1999\nice cream 4\n", {"1999", "ice cream"}, {0, 1}, false},
    };
    for (const TListCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TLevelListWords words = ParseLevelList(c.Text, "list.txt");
        EXPECT_EQ(words.Words, c.Words);
        EXPECT_EQ(words.FamilyOf, c.FamilyOf);
        EXPECT_EQ(words.FamilyList, c.FamilyList);
        // The last word is always in the highest family, so Families is its index plus one: {0, 0,
        // 0, 1} gives 2.
        EXPECT_EQ(words.Families, c.FamilyOf.back() + 1);
    }
}

TEST(LevelListReader, RefusesListsItCannotUse)
{
    EXPECT_THROW_MSG(ParseLevelList("\n\tcats\ncat\n", "fam.txt"), ELevelList,
                     "Level list \"fam.txt\", line 2: a family member comes before any headword; the list is "
                     "left out!");
    EXPECT_THROW_MSG(ParseLevelList(" \n\t\n", "blank.txt"), ELevelList,
                     "Level list \"blank.txt\" holds no word; the list is left out!");
    // A text of nothing but newlines is refused for its length, not as empty, so the line count is
    // checked first.
    EXPECT_THROW_MSG(ParseLevelList(std::string(kMostLevelListLines, '\n'), "huge.txt"), ELevelList,
                     "Level list \"huge.txt\" has more than 1000000 lines; the list is left out!");
}

TEST(LevelSet, FirstListHoldingAWordWinsWhateverItsCase)
{
    TLevelSet set;
    set.Add({"a.txt", "a"}, ParseLevelList("the\nThought\n", "a.txt"));
    set.Add({"b.txt", "b"}, ParseLevelList("THOUGHT\n\tthoughts\ncat\n\tcats\n", "b.txt"));
    ASSERT_EQ(set.Size(), 2u);
    EXPECT_FALSE(set.FamilyList(0));
    EXPECT_TRUE(set.FamilyList(1));
    // Families are counted across lists: a.txt has two (the, Thought) and b.txt adds two (THOUGHT
    // with thoughts, cat with cats), which are numbered 2 and 3.
    EXPECT_EQ(set.Families(), 4u);
    const struct {
        const char *Word;
        int Level;  // -1: on no list
        uint32_t Family;
    } expected[] = {{"THE", 0, 0}, {"thought", 0, 1}, {"Thoughts", 1, 2}, {"cats", 1, 3}, {"dog", -1, 0}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.Word);
        const TLevelPlace *place = set.Find(e.Word);
        ASSERT_EQ(place != nullptr, e.Level >= 0);
        if (place != nullptr) {
            EXPECT_EQ(place->Level, e.Level);
            EXPECT_EQ(place->Family, e.Family);
        }
    }
}

TEST(LevelSet, LoadsListsAsTheBaseListIsReadAndReportsThoseLeftOut)
{
    TTempFolder folder;
    WriteFileBytes(folder.PathOf("bom.txt"), "\xEF\xBB\xBFzebra\n");
    WriteFileBytes(folder.PathOf("fam.txt"), "\tcats\n");
    WriteFileBytes(folder.PathOf("empty.txt"), "");
    // bom.txt comes twice under different names; the second is refused even though the first
    // loaded.
    std::vector<TLevelSource> sources = {{folder.PathOf("bom.txt"), "bom"},
                                         {folder.PathOf("missing.txt"), "missing"},
                                         {folder.PathOf("fam.txt"), "fam"},
                                         {folder.PathOf("empty.txt"), "empty"},
                                         {folder.PathOf("bom.txt"), "bom again"}};
    std::vector<std::string> messages;
    bool complete = true;
    // complete is cleared when any list is left out.
    const TLevelSet set = LoadLevelSet(
        sources, TEncodingChoice::Auto, [&](const std::string &text) { messages.push_back(text); }, complete);
    EXPECT_FALSE(complete);
    ASSERT_EQ(set.Size(), 1u);
    EXPECT_EQ(set.Name(0), "bom");
    ASSERT_NE(set.Find("ZEBRA"), nullptr);  // the byte-order mark is no part of the first word
    // One message per list left out, in source order, so the repeated list comes last.
    const std::vector<std::string> expected = {
        "Can't load level list \"" + folder.PathOf("missing.txt") + "\"; the list is left out!",
        "Level list \"" + folder.PathOf("fam.txt") +
            "\", line 1: a family member comes before any headword; the list is left out!",
        "Level list \"" + folder.PathOf("empty.txt") + "\" holds no word; the list is left out!",
        "Level list \"" + folder.PathOf("bom.txt") +
            "\" is given twice; it is used once, where it came first!",
    };
    EXPECT_EQ(messages, expected);

    // Past the most levels, the rest are left out with one message each.
    sources.clear();
    // i runs to kMostLevels inclusive, giving kMostLevels + 1 readable lists, one more than can be
    // used.
    for (size_t i = 0; i <= kMostLevels; ++i) {
        const std::string number = std::to_string(i);
        const std::string path = folder.PathOf("l" + number + ".txt");
        // A distinct word in each list keeps every list readable, so only the limit can refuse
        // one.
        WriteFileBytes(path, std::string("word").append(number).append("\n"));
        sources.push_back({path, std::to_string(i)});
    }
    messages.clear();
    EXPECT_EQ(LoadLevelSet(
                  sources, TEncodingChoice::Auto, [&](const std::string &text) { messages.push_back(text); },
                  complete)
                  .Size(),
              kMostLevels);
    EXPECT_FALSE(complete);
    // Only the last source is refused, and with a single message that names it.
    EXPECT_EQ(messages,
              std::vector<std::string>{"At most 50 level lists can be used; \"" + sources.back().Path +
                                       "\" is left out!"});
}

TEST(LevelSources, NamesShippedListsAndBands)
{
    TTempFolder folder;
    WriteFileBytes(folder.PathOf("top-2000.txt"), "the\n");
    // A bare name resolves to that name plus .txt in the given folder and keeps the name.
    const TLevelSource shipped = LevelSourceOf("top-2000", folder.Path());
    EXPECT_EQ(shipped.Path, folder.PathOf("top-2000.txt"));
    EXPECT_EQ(shipped.Name, "top-2000");
    // A path gives the file's stem as the name, even when no file is there.
    EXPECT_EQ(LevelSourceOf("/no/such/awl.txt", folder.Path()).Name, "awl");
    // Five bands come back whichever files exist; only top-2000 was written here, yet bands[4]
    // still names top-10000.txt.
    const std::vector<TLevelSource> bands = GradedBands(folder.Path());
    ASSERT_EQ(bands.size(), 5u);
    EXPECT_EQ(bands[4].Path, folder.PathOf("top-10000.txt"));
    EXPECT_EQ(bands[0].Name + bands[1].Name + bands[2].Name + bands[3].Name + bands[4].Name, "1k2k3k5k10k");
}

}  // namespace
