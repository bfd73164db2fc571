// Run rules shared by the window and the command-line marker, and the per-file saver.
#include "EngineTestSupport.h"
#include "unOstrelle/MarkRun.h"

namespace {

// Checks the run helpers against tables of inputs: result paths, extensions, second counts,
// error-box text and path splitting. It then tests the per-file saver in a temporary folder. A
// result file shared by two inputs is replaced with a message. A save that would land on an input
// or on the word list is refused, and the results are still cleared.
TEST(MarkRunTest, PerFileResultPaths)
{
    // The last three bytes are replaced by "mrk" whatever the extension. "x.segment" loses "ent"
    // and gives "x.segmmrk", and "ab", shorter than three bytes, becomes just "mrk".
    const std::pair<const char *, const char *> cases[] = {
        {"/d/a.txt", "/d/a.mrk"},   {"b.seg", "b.mrk"}, {"notes.txt.bak", "notes.txt.mrk"},
        {"x.segment", "x.segmmrk"}, {"ab", "mrk"},
    };
    for (const auto &[input, output] : cases)
        EXPECT_EQ(PerFileResultPath(input), output) << input;
}

TEST(MarkRunTest, ExtensionAppendedUnlessExactlyPresent)
{
    // The extension is appended unless the path already ends in it exactly. Case counts, so
    // "OUT.MRK" still gets ".mrk", and ".mrk" inside a folder name does not count.
    const std::pair<const char *, const char *> cases[] = {
        {"out", "out.mrk"},
        {"out.mrk", "out.mrk"},
        {"OUT.MRK", "OUT.MRK.mrk"},
        {"/old.mrk/out", "/old.mrk/out.mrk"},
        {"/old.mrk/out.mrk", "/old.mrk/out.mrk"},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(WithExtension(path, ".mrk"), expected) << path;
    EXPECT_EQ(WithExtension("x.mrk", ".idx"), "x.mrk.idx");
}

TEST(MarkRunTest, SecondsInGeneralDecimalForm)
{
    // Milliseconds become seconds with trailing zeros dropped: 2350 gives "2.35", 3000 gives "3",
    // 1 gives "0.001", and the sign of -1500 is kept.
    const std::pair<int64_t, const char *> cases[] = {
        {2350, "2.35"}, {3000, "3"}, {1, "0.001"}, {0, "0"}, {123456789, "123456.789"}, {-1500, "-1.5"},
    };
    for (const auto &[ms, text] : cases)
        EXPECT_EQ(FormatSeconds(ms, '.'), text) << ms;
    EXPECT_EQ(FormatSeconds(2350, ','), "2,35");
    EXPECT_EQ(ClosingMessage(3, "2.35"), "3 file(s), 2.35 second(s)!");
}

TEST(MarkRunTest, ErrorBoxTextAddsAFullStopAfterBytesAbovePeriod)
{
    // The full stop is added only when the last byte's value is above that of '.'. 'y' and '/'
    // qualify, '!' and '-' are below it, '.' is equal, and empty text stays empty.
    const std::pair<const char *, const char *> cases[] = {
        {"Is a directory", "Is a directory."},
        {"done.", "done."},
        {"what!", "what!"},
        {"x/", "x/."},
        {"", ""},
        {"end-", "end-"},
    };
    for (const auto &[message, text] : cases)
        EXPECT_EQ(ErrorBoxText(message), text) << message;
}

TEST(MarkRunTest, FileAndFolderParts)
{
    EXPECT_EQ(FileNamePart("/d/corpus/lesson.txt"), "lesson.txt");
    EXPECT_EQ(FileNamePart("lesson.txt"), "lesson.txt");
    // Only '/' separates parts, so a backslash path counts as one name.
    EXPECT_EQ(FileNamePart("D:\\corpus\\lesson.txt"), "D:\\corpus\\lesson.txt");
    EXPECT_EQ(FolderPart("/d/corpus/lesson.txt"), "/d/corpus");
    // The root folder keeps its slash; a bare name has no folder part.
    EXPECT_EQ(FolderPart("/lesson.txt"), "/");
    EXPECT_EQ(FolderPart("lesson.txt"), "");
}

class PerFileSaverTest : public TTempDirTest { };

TEST_F(PerFileSaverTest, NeverWritesOverTheInputAndReportsSharedResultFiles)
{
    auto engine = MakeEngine("yes\n");
    TPerFileSaver saver(*engine, Sink());
    // "a.txt" and "a.seg" both map to "a.mrk", while "old.mrk" maps to itself.
    const std::pair<std::string, std::string> inputs[] = {
        {"a.txt", "yes a\n"},
        {"a.seg", "yes b\n"},
        {"old.mrk", "yes c\n"},
    };
    for (const auto &[name, bytes] : inputs) {
        WriteFileBytes(name, bytes);
        engine->ProcessFile(name);
        saver.SaveFor(name);
        // The engine's results are emptied after every save, refused ones included.
        EXPECT_TRUE(engine->Results().empty());
    }
    // Only a.seg's record remains, written with every option off and a CRLF ending.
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
    // "notes.txt.mrk" is protected by its full path, yet it still blocks the save reached through
    // the relative name.
    saver.Protect(
        FilesOfRun({"./notes.txt.bak", PathOf("notes.txt.mrk"), "list.txt"}, "list.mrk", "basic.ini"));
    for (const char *input : {"notes.txt.bak", "list.txt"}) {
        engine->ProcessFile(input);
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
