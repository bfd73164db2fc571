// Finding a shipped word list by its bare name, and the listing of the shipped lists.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "MarkCli/ShippedWordLists.h"

namespace fs = std::filesystem;

namespace {

class ShippedWordListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "shipped-lists-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        FRoot = pattern;
        FPrevious = fs::current_path();
        fs::create_directories(FRoot / "lists" / "sub.txt");  // a folder is not a list
        fs::current_path(FRoot);
        Write("lists/top-2000.txt", "a\nb\nc\n");
        Write("lists/top-10000.txt", "a\nb");
        Write("lists/names.txt", "");
        Write("lists/plain", "x\n");
    }
    void TearDown() override
    {
        fs::current_path(FPrevious);
        fs::remove_all(FRoot);
    }
    static void Write(const std::string &path, const std::string &text) { std::ofstream(path) << text; }
    fs::path Lists() const { return FRoot / "lists"; }

private:
    fs::path FRoot, FPrevious;
};

}  // namespace

TEST_F(ShippedWordListsTest, BareNamesAreLookedUpAmongTheShippedLists)
{
    Write("here.txt", "a\n");
    Write("top-2000", "a\n");  // an existing file is read as it stands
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
    EXPECT_EQ(ResolveWordList("top-10000", fs::path()), "top-10000");
}

TEST_F(ShippedWordListsTest, ListingGivesTheListsInNumberOrderWithTheirLines)
{
    EXPECT_EQ(ShippedWordListReport(Lists()),
              "Word lists in " + Lists().string() +
                  ":\n"
                  "  names            0 lines\n"
                  "  top-2000         3 lines\n"
                  "  top-10000        2 lines\n");
    EXPECT_EQ(ShippedWordListReport(Lists() / "missing"),
              "No word lists come with this program in " + (Lists() / "missing").string() + ".\n");
    EXPECT_EQ(ShippedWordListReport(fs::path()), "No word lists come with this program.\n");
}
