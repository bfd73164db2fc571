// Tests of the Qt-free file-list model: folder listing, duplicates, marks, filter, counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ComFunc/RegExpr.h"
#include "Unit1/FileList.h"
#include "support/ExpectThrowMsg.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

// Only names containing ".txt" or ".seg" in lower case are taken, anywhere in the name:
// notes.txt.bak and .hidden.seg count, while C.TXT, readme.md and a plain "txt" do not.
TEST(ListMatchingEntries, TakesNamesHoldingTxtOrSegCaseSensitivelyFoldersIncluded)
{
    TTempFolder folder;
    fs::create_directories(folder.PathOf("x.txt"));  // a sub-folder is listed like a file
    for (const char *name : {"a.txt", "b.seg", "notes.txt.bak", "C.TXT", "readme.md", ".hidden.seg", "txt"})
        WriteFileBytes(folder.PathOf(name), "x");
    // inner.txt is not listed, because only the folder's own entries are read, and deeper.d itself
    // holds neither pattern.
    WriteFileBytes(folder.PathOf("deeper.d/inner.txt"), "x");  // not descended into

    EXPECT_EQ(ListMatchingEntries(folder.Path()),
              (std::vector<std::string>{".hidden.seg", "a.txt", "b.seg", "notes.txt.bak", "x.txt"}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(ListMatchingEntries(folder.PathOf("missing")).empty());
}

TEST(ListMatchingEntries, ListsAsAFileManagerDoes)
{
    TTempFolder folder;
    const std::vector<std::string> ordered = {"A.txt",          "a.txt",          "b.txt",
                                              "chapter 1.txt",  "Chapter 02.txt", "Chapter 2.txt",
                                              "Chapter 10.txt", "x9.seg",         "x10.seg"};
    // Files are written in reverse order, so the expected order cannot come from the order in
    // which they were created.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        WriteFileBytes(folder.PathOf(*it), "x");
    EXPECT_EQ(ListMatchingEntries(folder.Path()), ordered);
}

TEST(NameOrderLess, LettersWithoutCaseDigitRunsByValueThenBytes)
{
    // Letters compare without case, and digit runs compare by value even beyond 64 bits, so
    // twenty-three digits ending in 9 come before 10; on equal values raw bytes decide, which puts
    // "02" before "2" and "A" before "a".
    const std::pair<std::string, std::string> before[] = {
        {"Chapter 2.txt", "Chapter 10.txt"},
        {"a.txt", "B.txt"},
        {"A.txt", "a.txt"},
        {"Chapter 02.txt", "Chapter 2.txt"},  // equal values: byte order
        {"x9", "x10y"},
        {"x1y", "x10"},
        {"v1.9.txt", "v1.10.txt"},
        {"0.txt", "a.txt"},
        {"a", "a.txt"},
        {"99999999999999999999998", "99999999999999999999999"},
        {"00000000000000000000009", "10"},
        {"caf\xC3\xA9", "caf\xC3\xA9s"},
    };
    for (const auto &[first, second] : before) {
        SCOPED_TRACE(first + " < " + second);
        EXPECT_TRUE(NameOrderLess(first, second));
        EXPECT_FALSE(NameOrderLess(second, first));
    }
    EXPECT_FALSE(NameOrderLess("same.txt", "same.txt"));
}

TEST(JoinPath, JoinsWithOneSlash)
{
    EXPECT_EQ(JoinPath("/home/u/texts", "a.txt"), "/home/u/texts/a.txt");
    EXPECT_EQ(JoinPath("/", "a.txt"), "/a.txt");
}

TEST(TFileList, RefusesDuplicatesComparedByteForByte)
{
    TFileList files;
    EXPECT_TRUE(files.Add("/d/a.txt"));
    // Paths are compared byte for byte, so a path differing only in case is added as a new line.
    EXPECT_TRUE(files.Add("/d/A.txt"));  // another file on a case-sensitive file system
    EXPECT_FALSE(files.Add("/d/a.txt"));
    EXPECT_EQ(files.Count(), 2u);
    EXPECT_EQ(files.IndexOf("/d/A.txt"), 1u);
    EXPECT_FALSE(files.IndexOf("/d/b.txt"));
    EXPECT_TRUE(files.At(0).Checked && files.At(1).Checked);  // new lines come checked
}

TEST(MatchesFilter, SearchesAnywhereIgnoringCase)
{
    struct Case {
        const char *pattern;
        const char *subject;
        bool matches;
    };
    // Case is ignored and the whole path is searched, folders included, but anchors still hold:
    // "^/d" fails on /x/d/a.txt, and "\.seg$" fails on .seg.bak.
    const Case kCases[] = {
        {"txt", "/home/TXT/b.seg", true},  // folder names count
        {"txt", "/home/u/A.TXT", true},       {R"(\.seg$)", "/d/b.SEG", true},
        {R"(\.seg$)", "/d/b.seg.bak", false}, {"^/d", "/x/d/a.txt", false},
        {"a[0-9]+", "/d/a12.txt", true},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.subject);
        EXPECT_EQ(MatchesFilter(c.pattern, c.subject), c.matches);
    }
}

class FilledList : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *path : {"/d/a.txt", "/d/b.seg", "/e/c.txt", "/e/d.seg"})
            Files.Add(path);
    }
    std::vector<bool> Marks() const
    {
        std::vector<bool> marks;
        for (size_t i = 0; i < Files.Count(); ++i)
            marks.push_back(Files.At(i).Checked);
        return marks;
    }
    TFileList Files;
};

TEST_F(FilledList, FilterReplacesAllMarks)
{
    Files.SetChecked(0, false);
    // Spaces and tabs are trimmed from the pattern, and every mark is rewritten from the match
    // result, so earlier hand-set marks do not survive.
    Files.ApplyFilter("  SEG \t");  // trimmed, any case
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(Files.LastChecked(), 3u);
    // ApplyFilter does not touch SelectedCount, which stays 0 until Recount runs.
    EXPECT_EQ(Files.SelectedCount(), 0);  // the window recounts
    Files.ApplyFilter("nothing");
    EXPECT_EQ(Marks(), (std::vector<bool>(4, false)));
    EXPECT_FALSE(Files.LastChecked());
}

TEST_F(FilledList, FilterPatternErrorLeavesEveryMarkCleared)
{
    // The pattern fails to compile, throws ERegExpr, and leaves every mark cleared.
    EXPECT_THROW_MSG(Files.ApplyFilter("*.txt"), ERegExpr, "TRegExpr(comp): ?+*{ Follows Nothing (pos 1)");
    EXPECT_EQ(Marks(), (std::vector<bool>(4, false)));
}

TEST(TFileList, MatchErrorKeepsTheMarksOfEarlierLines)
{
    // Eleven counted groups nested inside each other: matching fails once it enters them.
    const std::string nested = "a\\.txt|zz" + std::string(11, '(') + "x" + [] {
        std::string closings;
        for (int i = 0; i < 11; ++i)
            closings += "){1}";
        return closings;
    }();
    TFileList files;
    for (const char *path : {"/d/a.txt", "/d/zz.txt", "/e/a.txt"})
        files.Add(path);
    // /d/a.txt matches through the first alternative without reaching the groups, /d/zz.txt enters
    // them and throws, and the lines from the failing one on stay cleared.
    EXPECT_THROW_MSG(files.ApplyFilter(nested), ERegExpr, "TRegExpr(exec): Loop Stack Exceeded");
    EXPECT_TRUE(files.At(0).Checked);
    EXPECT_FALSE(files.At(1).Checked || files.At(2).Checked);
    EXPECT_EQ(files.LastChecked(), 0u);
}

TEST_F(FilledList, CountsTextAndCanMarkFollowTheLastRecount)
{
    Files.Recount();
    EXPECT_EQ(Files.CountsText(), "4 file(s) selected, 4 file(s) in the list.");
    Files.SetAllChecked(false);
    EXPECT_EQ(Files.CountChecked(), 0);
    // CanMark reads SelectedCount as of the last Recount, so it still answers true after all marks
    // are cleared, until Recount brings the count to 0; a blank name is refused either way.
    EXPECT_TRUE(Files.CanMark("/w/list.txt"));  // SelectedCount is as last recounted
    EXPECT_FALSE(Files.CanMark(" \t"));
    Files.Recount();
    EXPECT_FALSE(Files.CanMark("/w/list.txt"));
    EXPECT_EQ(Files.CountsText(), "0 file(s) selected, 4 file(s) in the list.");
}
