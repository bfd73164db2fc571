// The files a run reads are recognised under any name a result path may give them.
#include <sys/stat.h>
#include <unistd.h>

#include "EngineTestSupport.h"
#include "unOstrelle/ProtectedFiles.h"

namespace {

class ProtectedFilesTest : public TTempDirTest { };

TEST_F(ProtectedFilesTest, SameFileUnderAnyNameOrSamePathWhereNoFileIs)
{
    ::mkdir("sub", 0755);
    WriteFileBytes("in.txt", "x");
    WriteFileBytes("words.txt", "x");
    WriteFileBytes("other.txt", "x");
    ::symlink("in.txt", "link.mrk");
    ::link("words.txt", "hard.mrk");
    ::symlink("sub", "linked");
    TProtectedFiles files;
    files.Add("in.txt", kAnInput);
    files.Add(PathOf("words.txt"), kTheWordList);
    files.Add("basic.ini", kTheIgnoreList);  // no such file yet
    files.Add("./in.txt", kTheWordList);     // protected twice: stays an input
    files.Add("linked/new.txt", kAnInput);   // no such file, in a linked folder
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"in.txt", kAnInput},          {PathOf("in.txt"), kAnInput},         {"sub/../in.txt", kAnInput},
        {"link.mrk", kAnInput},        {"words.txt", kTheWordList},          {"hard.mrk", kTheWordList},
        {"basic.ini", kTheIgnoreList}, {"sub/../basic.ini", kTheIgnoreList}, {"other.txt", std::nullopt},
        {"in.mrk", std::nullopt},      {"sub/in.txt", std::nullopt},         {"sub/new.txt", kAnInput},
        {"linked/new.txt", kAnInput},
    };
    for (const auto &[path, what] : cases)
        EXPECT_EQ(files.Replaced(path), what) << path;
    EXPECT_EQ(RefusedResultMessage("hard.mrk", kTheWordList),
              "Can't save results to \"hard.mrk\", it is the word list!");
}

}  // namespace
