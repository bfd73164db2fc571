// The texts and names of a run, shared by the window and the command-line marker: result paths,
// the closing message, the error box's text and the parts of a path.
#include <gtest/gtest.h>

#include "unOstrelle/ClosingMessage.h"
#include "unOstrelle/ErrorBoxText.h"
#include "unOstrelle/PathParts.h"
#include "unOstrelle/ResultPaths.h"

namespace {

TEST(RunTextsTest, PerFileResultPaths)
{
    // The last three characters are replaced by mrk, whatever the extension. So x.segment gives
    // x.segmmrk, and a two-character name gives just mrk.
    const std::pair<const char *, const char *> cases[] = {
        {"/d/a.txt", "/d/a.mrk"},   {"b.seg", "b.mrk"}, {"notes.txt.bak", "notes.txt.mrk"},
        {"x.segment", "x.segmmrk"}, {"ab", "mrk"},
    };
    for (const auto &[input, output] : cases)
        EXPECT_EQ(PerFileResultPath(input), output) << input;
}

TEST(RunTextsTest, ExtensionAppendedUnlessExactlyPresent)
{
    // The extension is appended unless the path ends in exactly it, case included. A .mrk folder
    // earlier in the path does not count.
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

TEST(RunTextsTest, SecondsInGeneralDecimalForm)
{
    // Milliseconds become seconds with trailing zeros dropped, and the point goes too when nothing
    // is left after it. So 2350 gives 2.35, 3000 gives 3 and -1500 gives -1.5. The caller picks
    // the separator.
    const std::pair<int64_t, const char *> cases[] = {
        {2350, "2.35"}, {3000, "3"}, {1, "0.001"}, {0, "0"}, {123456789, "123456.789"}, {-1500, "-1.5"},
    };
    for (const auto &[ms, text] : cases)
        EXPECT_EQ(FormatSeconds(ms, '.'), text) << ms;
    EXPECT_EQ(FormatSeconds(2350, ','), "2,35");
    EXPECT_EQ(ClosingMessage(3, "2.35"), "3 file(s), 2.35 second(s)!");
}

TEST(RunTextsTest, ErrorBoxTextAddsAFullStopAfterBytesAbovePeriod)
{
    // A full stop is added only when the last byte is above '.' in value. So 'y' and '/' get one,
    // while '.', '!', '-' and an empty text do not.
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

TEST(RunTextsTest, FileAndFolderParts)
{
    EXPECT_EQ(FileNamePart("/d/corpus/lesson.txt"), "lesson.txt");
    EXPECT_EQ(FileNamePart("lesson.txt"), "lesson.txt");
    // Only '/' separates folders, so the backslashes stay in the name.
    EXPECT_EQ(FileNamePart("D:\\corpus\\lesson.txt"), "D:\\corpus\\lesson.txt");
    EXPECT_EQ(FolderPart("/d/corpus/lesson.txt"), "/d/corpus");
    // A file at the root has "/" as its folder, and a path with no slash has an empty folder.
    EXPECT_EQ(FolderPart("/lesson.txt"), "/");
    EXPECT_EQ(FolderPart("lesson.txt"), "");
}

}  // namespace
