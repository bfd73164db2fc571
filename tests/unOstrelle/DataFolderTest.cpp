// Finding the shipped word lists from the program's folder: installed layout, build folder, neither.
#include "unOstrelle/DataFolder.h"

#include <filesystem>

#include "EngineTestSupport.h"

namespace fs = std::filesystem;

using DataFolderTest = TTempDirTest;

TEST_F(DataFolderTest, ShippedWordListsInstalledFirstThenBuildFolder)
{
    struct TCase {
        const char *Name;
        const char *ProgramFolder;
        std::vector<const char *> Folders;  // created under the temporary folder
        const char *Expected;               // relative to the temporary folder; "" for none
    };
    const TCase cases[] = {
        {"installed", "usr/bin", {"usr/bin", "usr/share/ostrelle/wordlists"}, "usr/share/ostrelle/wordlists"},
        {"build folder", "build", {"build/wordlists"}, "build/wordlists"},
        {"both: the installed one",
         "both/bin",
         {"both/bin/wordlists", "both/share/ostrelle/wordlists"},
         "both/share/ostrelle/wordlists"},
        {"neither", "bare/bin", {"bare/bin"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char *folder : c.Folders)
            fs::create_directories(PathOf(folder));
        EXPECT_EQ(ShippedWordListFolder(PathOf(c.ProgramFolder)),
                  *c.Expected ? fs::path(PathOf(c.Expected)) : fs::path());
    }
    // A file of that name is not a folder of word lists.
    fs::create_directories(PathOf("file/bin"));
    WriteFileBytes(PathOf("file/bin/wordlists"), "");
    EXPECT_EQ(ShippedWordListFolder(PathOf("file/bin")), fs::path());
    EXPECT_EQ(ShippedWordListFolder(fs::path()), fs::path());
}

TEST(ProgramFolderTest, IsTheFolderOfTheRunningTestProgram)
{
    const fs::path folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder / "engine_tests"));
}
