// Finding a shipped word list by its bare name, and the listing of the shipped lists.
#include <filesystem>

#include <gtest/gtest.h>

#include "MarkCli/ShippedWordLists.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

namespace fs = std::filesystem;

namespace {

// Tests ResolveWordList and ShippedWordListReport against a temporary folder of small lists. SetUp
// writes files by relative path, and the tests look them up through Lists(), so the tests depend
// on relative paths landing inside FRoot while they run. Resolution keeps any name that already
// names a file or folder from the working folder, or that carries a path part. Otherwise it looks
// in the lists folder, trying the name as given and then with ".txt" added. The report lists only
// .txt files, without their extension, with line counts.
class ShippedWordListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // create_directories also makes the lists folder itself, so it must run before any file is
        // written.
        fs::create_directories(Lists() / "sub.txt");  // a folder is not a list
        WriteFileBytes("lists/top-2000.txt", "a\nb\nc\n");
        // There is no final newline, yet the report counts 2 lines.
        WriteFileBytes("lists/top-10000.txt", "a\nb");
        WriteFileBytes("lists/names.txt", "");
        // This file can be found by its exact name, but it has no .txt, so the report leaves it
        // out.
        WriteFileBytes("lists/plain", "x\n");
    }
    fs::path Lists() const { return fs::path(FRoot.Path()) / "lists"; }

private:
    TTempFolder FRoot;
    // Members are built in declaration order, so FRoot exists before its path is used here, and it
    // is destroyed after FEntered.
    TWorkingFolder FEntered{FRoot.Path()};
};

}  // namespace

TEST_F(ShippedWordListsTest, BareNamesAreLookedUpAmongTheShippedLists)
{
    WriteFileBytes("here.txt", "a\n");
    WriteFileBytes("top-2000", "a\n");  // an existing file is read as it stands
    struct TCase {
        std::string Name, Expected;
    };
    const TCase cases[] = {
        {"top-2000.txt", (Lists() / "top-2000.txt").string()},
        {"top-10000", (Lists() / "top-10000.txt").string()},
        {"plain", (Lists() / "plain").string()},
        {"top-2000", "top-2000"},
        {"here.txt", "here.txt"},
        {"./top-10000", "./top-10000"},
        {"sub", "sub"},
        {"top-3000", "top-3000"},
        {"", ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ResolveWordList(c.Name, Lists()), c.Expected) << c.Name;
    // An empty lists path means no lookup, so the name comes back unchanged.
    EXPECT_EQ(ResolveWordList("top-10000", fs::path()), "top-10000");
}

TEST_F(ShippedWordListsTest, ListingGivesTheListsInNumberOrderWithTheirLines)
{
    // The entries sort by the number in their names, so 2000 comes before 10000, although plain
    // text order would put 10000 first.
    EXPECT_EQ(ShippedWordListReport(Lists()),
              "Word lists in " + Lists().string() +
                  ":\n"
                  "  names            0 lines\n"
                  "  top-2000         3 lines\n"
                  "  top-10000        2 lines\n");
    // A missing folder and an empty path give different messages.
    EXPECT_EQ(ShippedWordListReport(Lists() / "missing"),
              "No word lists come with this program in " + (Lists() / "missing").string() + ".\n");
    EXPECT_EQ(ShippedWordListReport(fs::path()), "No word lists come with this program.\n");
}
