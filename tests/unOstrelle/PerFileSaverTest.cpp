// Saving each input's results beside it, never over an input or a word list of the run.
#include "EngineTestSupport.h"
#include "unOstrelle/PerFileSaver.h"

namespace {

// Runs the per-file saver after each ProcessFile and checks which result files it writes. Results
// go to the path with the input's last three bytes replaced by "mrk". A later input mapping to the
// same file replaces it with a message. A save onto an input or the word list is refused, leaving
// that file untouched and the results cleared.
class PerFileSaverTest : public TTempDirTest { };

TEST_F(PerFileSaverTest, NeverWritesOverTheInputAndReportsSharedResultFiles)
{
    auto engine = MakeEngine("yes\n");
    TPerFileSaver saver(*engine, Sink());
    // "old.mrk" maps to itself, so saving its results would overwrite the input.
    const std::pair<std::string, std::string> inputs[] = {
        {"a.txt", "yes a\n"},
        {"a.seg", "yes b\n"},
        {"old.mrk", "yes c\n"},
    };
    for (const auto &[name, bytes] : inputs) {
        WriteFileBytes(name, bytes);
        engine->ProcessFile(name);
        saver.SaveFor(name);
        EXPECT_TRUE(engine->Results().empty());
    }
    EXPECT_EQ(ReadFileBytes("a.mrk"), "\tyes b\t\t\r\n");
    EXPECT_EQ(ReadFileBytes("old.mrk"), "yes c\n");
    EXPECT_EQ(Messages,
              (std::vector<std::string>{
                  "\"a.mrk\" now holds the results of \"a.seg\", replacing those of \"a.txt\"!",
                  "Can't save results to \"old.mrk\", it is an input of this run!"}));
}

TEST_F(PerFileSaverTest, NeverWritesOverAFileOfTheRun)
{
    auto engine = MakeEngine("yes\n");
    TPerFileSaver saver(*engine, Sink());
    WriteFileBytes("notes.txt.bak", "yes a\n");
    WriteFileBytes("notes.txt.mrk", "keep me\n");
    WriteFileBytes("list.mrk", "yes\n");
    WriteFileBytes("list.txt", "yes b\n");
    // "notes.txt.bak" would save to "notes.txt.mrk", an input named by full path, and "list.txt"
    // would save to "list.mrk", the word list.
    saver.Protect(
        FilesOfRun({"./notes.txt.bak", PathOf("notes.txt.mrk"), "list.txt"}, "list.mrk", "basic.ini"));
    for (const char *input : {"notes.txt.bak", "list.txt"}) {
        engine->ProcessFile(input);
        // SaveFor reports each refusal by returning false.
        EXPECT_FALSE(saver.SaveFor(input));
        EXPECT_TRUE(engine->Results().empty());
    }
    EXPECT_EQ(ReadFileBytes("notes.txt.mrk"), "keep me\n");
    EXPECT_EQ(ReadFileBytes("list.mrk"), "yes\n");
    EXPECT_EQ(
        Messages,
        (std::vector<std::string>{"Can't save results to \"notes.txt.mrk\", it is an input of this run!",
                                  "Can't save results to \"list.mrk\", it is the word list!"}));
}

}  // namespace
