// Line files (splitting, joining, open/create errors, safe replacement) and the lookup rule.
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "EngineTestSupport.h"
#include "support/FileSizeLimit.h"
#include "unOstrelle/WordList.h"

namespace {

// Gives each test its own temporary folder, so relative names and PathOf refer to it.
class WordListTest : public TTempDirTest { };

// CR, LF and CRLF each end a line, so LF then CR ends one line and an empty one. A final line end
// adds no empty line. Spaces and tabs stay. The text ends at its first NUL, so a NUL first gives
// no lines. A leading byte-order mark stays part of the first line.
TEST(SplitLinesTest, LineEndsNulAndByteOrderMark)
{
    const std::pair<std::string, TStringList> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {" apple \t\r\n", {" apple \t"}},
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {std::string("\0a", 2), {}},
        {std::string("h\0e\0l\0", 6), {"h"}},
        {"\xEF\xBB\xBF"
         "apple\r\npear",
         {"\xEF\xBB\xBF"
          "apple",
          "pear"}},
        // Lines longer than the search window, and a CR well before the next LF.
        {std::string(600, 'x') + "\r" + std::string(300, 'y') + "\n" + std::string(700, 'z'),
         {std::string(600, 'x'), std::string(300, 'y'), std::string(700, 'z')}},
        {std::string(300, 'x') + "\n" + std::string(300, 'y') + "\r\n",
         {std::string(300, 'x'), std::string(300, 'y')}},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(SplitLines(text), expected);
    }
}

// JoinLines writes CRLF after every entry, the last included. An empty list gives an empty string
// and a single empty entry gives one CRLF.
TEST(JoinLinesTest, CrLfAfterEveryEntry)
{
    EXPECT_EQ(JoinLines({"a", "b"}), "a\r\nb\r\n");
    EXPECT_EQ(JoinLines({}), "");
    EXPECT_EQ(JoinLines({""}), "\r\n");
}

TEST_F(WordListTest, ReadsAndWritesFilesByteForByte)
{
    // Reading stops at the NUL, so "z" is lost; CR and LF both end lines.
    WriteFileBytes("in.txt", std::string("x\ry\n\0z", 6));
    EXPECT_EQ(ReadLineFile("in.txt"), (TStringList{"x", "y"}));
    std::string big(200000, 'w');
    WriteFileBytes("big.txt", big + "\n" + big);
    EXPECT_EQ(ReadLineFile("big.txt"), (TStringList{big, big}));
    // A file whose size the system reports as 0 but which has content: one line of text.
    const std::string version = ReadFileBytes("/proc/version");
    // Checks the assumed format first, so a failure below is about reading, not the system.
    ASSERT_TRUE(version.starts_with("Linux version ") && version.ends_with("\n")) << version;
    EXPECT_EQ(ReadLineFile("/proc/version"), (TStringList{version.substr(0, version.size() - 1)}));
    // WriteLineFile joins with CRLF; writing an empty list leaves the file empty.
    WriteLineFile("out.txt", {"a", "b"});
    EXPECT_EQ(ReadFileBytes("out.txt"), "a\r\nb\r\n");
    WriteLineFile("out.txt", {});
    EXPECT_EQ(ReadFileBytes("out.txt"), "");
}

// Error messages name the full path built by PathOf, even for a relative name, followed by the
// system's reason text.
TEST_F(WordListTest, OpenAndCreateErrorsNameTheFullPathAndReason)
{
    ::mkdir("folder", 0755);
    const std::pair<std::string, std::string> openCases[] = {
        {"missing.txt", "Cannot open file \"" + PathOf("missing.txt") + "\". No such file or directory"},
        {"folder", "Cannot open file \"" + PathOf("folder") + "\". Is a directory"},
        {PathOf("folder"), "Cannot open file \"" + PathOf("folder") + "\". Is a directory"},
    };
    for (const auto &[path, message] : openCases) {
        SCOPED_TRACE(path);
        EXPECT_THROW_MSG(ReadLineFile(path), EFOpenError, message);
    }
    EXPECT_THROW_MSG(WriteLineFile("folder", {"a"}), EFCreateError,
                     "Cannot create file \"" + PathOf("folder") + "\". Is a directory");
}

TEST_F(WordListTest, ReplaceLineFileLeavesThePreviousFileWhenAnythingFails)
{
    WriteFileBytes("old.mrk", "previous\r\n");
    ::mkdir("folder.mrk", 0755);
    // A missing parent folder and a folder at the target name both fail with EFCreateError. The
    // folder must still exist afterwards.
    EXPECT_THROW(ReplaceLineFile("nofolder/out.mrk", {"a"}), EFCreateError);
    EXPECT_THROW(ReplaceLineFile("folder.mrk", {"a"}), EFCreateError);
    EXPECT_TRUE(std::filesystem::is_directory("folder.mrk"));

    // A write that stops half-way (file size limit) must leave the old bytes and no stray file.
    {
        // 50 entries of 10 bytes plus CRLF make 600 bytes, beyond the 100-byte limit, so the write
        // stops with EStreamError. The block ends the limit object's life before the later saves.
        const TFileSizeLimit limit(100);
        EXPECT_THROW(ReplaceLineFile("old.mrk", TStringList(50, "0123456789")), EStreamError);
    }

    EXPECT_EQ(ReadFileBytes("old.mrk"), "previous\r\n");
    // Counting every entry in the folder shows that the failed saves left no temporary file
    // behind.
    size_t entries = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("."))
        ++entries;
    EXPECT_EQ(entries, 2u);  // old.mrk and folder.mrk only

    ReplaceLineFile("old.mrk", {"new"});
    EXPECT_EQ(ReadFileBytes("old.mrk"), "new\r\n");

    // A name as long as the system allows: the temporary file beside it must still fit.
    const std::string longest = std::string(251, 'n') + ".mrk";
    // 251 + 4 = 255 bytes of name. The replacement must still work, so the temporary file's name
    // cannot simply lengthen this one.
    ReplaceLineFile(longest, {"long"});
    EXPECT_EQ(ReadFileBytes(longest), "long\r\n");
}

TEST_F(WordListTest, ReplaceLineFileReplacesLargeAndLinkedFilesAlike)
{
    // A large file is held over the rename and let go on another thread; one with another name
    // keeps its bytes under that name; a link is replaced, not the file it points to.
    const std::string large(std::size_t{1} << 21, 'x');
    WriteFileBytes("large.mrk", large);
    WriteFileBytes("linked.mrk", large);
    // A hard link: the same file under a second name.
    ASSERT_EQ(::link("linked.mrk", "other-name.mrk"), 0);
    WriteFileBytes("target.mrk", large);
    ASSERT_EQ(::symlink("target.mrk", "symlink.mrk"), 0);
    for (const char *name : {"large.mrk", "linked.mrk", "symlink.mrk"}) {
        ReplaceLineFile(name, {"new"});
        EXPECT_EQ(ReadFileBytes(name), "new\r\n") << name;
    }
    // The hard link kept the old content, so the replacement wrote a new file under the name
    // instead of rewriting the shared one.
    EXPECT_EQ(ReadFileBytes("other-name.mrk"), large);
    EXPECT_EQ(ReadFileBytes("target.mrk"), large);
    // The name now holds a regular file; the symbolic link itself was replaced.
    EXPECT_FALSE(std::filesystem::is_symlink("symlink.mrk"));
}

TEST_F(WordListTest, PipesAndDevicesAreReadUpToTheirFirstNulWithinBounds)
{
    ::symlink("/dev/zero", "zero.txt");
    for (const char *fifo : {"silent.fifo", "fed.fifo", "endless.fifo"})
        ::mkfifo(fifo, 0644);
    struct TCase {
        std::string Path;
        std::string Written;  // by another thread once the reader has opened the pipe
        std::string Text;     // the text read, or
        std::string Error;    // the error raised
    };
    // fed.fifo ends its text at the NUL. silent.fifo gets no writer and fails with "No data
    // available". endless.fifo's 2000 bytes exceed the limits and fail with "File too large".
    const TCase cases[] = {
        {"zero.txt", "", "", ""},
        {"/dev/null", "", "", ""},
        {"fed.fifo", std::string("a\r\nb\0c", 6), "a\r\nb", ""},
        {"silent.fifo", "", "", "Cannot open file \"" + PathOf("silent.fifo") + "\". No data available"},
        {"endless.fifo", std::string(2000, 'x'), "",
         "Cannot open file \"" + PathOf("endless.fifo") + "\". File too large"},
    };
    const TSpecialFileLimits limits{1000, 1000};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Path);
        std::thread writer;
        // Opening a FIFO for writing blocks until a reader opens it, so the writer runs on its own
        // thread while ReadWholeFile opens the pipe.
        if (!c.Written.empty())
            writer = std::thread([&c] {
                const int fd = ::open(c.Path.c_str(), O_WRONLY);
                EXPECT_EQ(::write(fd, c.Written.data(), c.Written.size()),
                          static_cast<ssize_t>(c.Written.size()));
                ::close(fd);
            });
        std::string buffer;
        if (c.Error.empty()) {
            EXPECT_EQ(ReadWholeFile(c.Path, buffer, limits), c.Text);
        } else {
            EXPECT_THROW_MSG(ReadWholeFile(c.Path, buffer, limits), EFOpenError, c.Error);
        }
        // Joined after each read, whether it returned or threw, so no thread outlives its case.
        if (writer.joinable())
            writer.join();
    }
}

TEST_F(WordListTest, SavingRemovesTemporaryFilesThatStoppedRunsLeftInTheFolder)
{
    // A run killed while saving leaves ".ostrelle-PID-N.tmp" behind. Such a file is removed when
    // its process is gone and it has not been written for a minute; nothing else is touched.
    const int pidMax = std::stoi(ReadFileBytes("/proc/sys/kernel/pid_max"));
    ASSERT_GT(pidMax, 0);
    const std::string gone = std::to_string(pidMax + 1);
    // The test's parent process is surely running, so its temporary file must stay.
    const std::string running = std::to_string(::getppid());
    // Only the exact ".ostrelle-PID-N.tmp" form with a gone PID is removed. A missing counter,
    // another extension or a missing leading dot keeps the file.
    const std::pair<std::string, bool> files[] = {
        {".ostrelle-" + gone + "-0.tmp", false},
        {".ostrelle-" + gone + "-12.tmp", false},
        {".ostrelle-" + running + "-0.tmp", true},
        {".ostrelle-" + gone + ".tmp", true},
        {".ostrelle-" + gone + "-0.txt", true},
        {"ostrelle-" + gone + "-0.tmp", true},
        {"notes.tmp", true},
    };
    // Two minutes back, past the one-minute threshold.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const auto &[name, kept] : files) {
        WriteFileBytes(name, "partial");
        std::filesystem::last_write_time(name, old);
    }
    // Matches the pattern with a gone PID, but it was just written, so it must stay.
    WriteFileBytes(".ostrelle-" + gone + "-1.tmp", "written just now");

    // The clean-up happens as a side effect of a save into the same folder.
    ReplaceLineFile(PathOf("out.mrk"), {"a"});
    for (const auto &[name, kept] : files)
        EXPECT_EQ(std::filesystem::exists(name), kept) << name;
    EXPECT_TRUE(std::filesystem::exists(".ostrelle-" + gone + "-1.tmp"));
    EXPECT_EQ(ReadFileBytes("out.mrk"), "a\r\n");
}

// Contains matches a whole entry, ignoring case for ASCII and Windows-1252 letters alike.
// "CAF\xC9" matches "caf\xE9", while spaces count and prefixes do not match. An empty entry
// matches an empty query, but an empty list contains nothing.
TEST(HashedStringListTest, WholeEntryIgnoringCaseWithWindows1252Letters)
{
    THashedStringList list;
    list.Assign({"Apple", " pear", "plum ", "caf\xE9", "", "Apple", "\xF0\xFE"});
    const std::pair<std::string, bool> cases[] = {
        {"apple", true},   {"APPLE", true}, {"aPpLe", true}, {"appl", false},    {"apples", false},
        {"pear", false},   {" pear", true}, {"plum", false}, {"PLUM ", true},    {"CAF\xC9", true},
        {"caf\xC9", true}, {"cafe", false}, {"", true},      {"\xD0\xDE", true}, {"\xF0\xDE", true},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(list.Contains(text), expected);
    }
    THashedStringList empty;
    EXPECT_FALSE(empty.Contains(""));
    // Entries keeps the list as assigned, duplicates included.
    EXPECT_EQ(list.Entries().size(), 7u);  // order and duplicates kept
}

std::string Repeated(const std::string &text, size_t times)
{
    std::string repeated;
    for (size_t k = 0; k < times; ++k)
        repeated += text;
    return repeated;
}

// Count is the number of lines read and DistinctCount the number of distinct upper-cased lines.
// For example, "go\r\r\nup\r\r\n" splits into "go", "", "up", "", so 1000 copies give 4000 entries
// but only 3 distinct: GO, UP and the empty line.
TEST(HashedStringListTest, IndexHoldsEachDistinctUpperCasedEntryOnceAndTheListKeepsAll)
{
    // Copies, blank lines, CR CR LF line ends and case variants all once in the index (they used
    // to share one probe chain that every load and lookup walked); the entries stay as read.
    struct TCase {
        std::string Name;
        std::string Text;
        size_t Count;
        size_t Distinct;
        std::vector<std::pair<std::string, bool>> Asked;
    };
    const TCase cases[] = {
        {"copies", Repeated("the\r\n", 3000), 3000, 1, {{"THE", true}, {"", false}, {"th", false}}},
        {"blank lines", Repeated("\r\n", 3000) + "a", 3001, 2, {{"", true}, {"A", true}, {" ", false}}},
        {"CR CR LF", Repeated("go\r\r\nup\r\r\n", 1000), 4000, 3, {{"Go", true}, {"UP", true}, {"", true}}},
        {"case variants",
         "the\nThe\nTHE\ntHe\ncaf\xE9\nCAF\xC9\nCaf\xE9",
         7,
         2,
         {{"thE", true}, {"caf\xC9", true}, {"cafe", false}}},
        {"NUL ends the text",
         std::string("a\r\nb\0c\r\n", 8),
         2,
         2,
         {{"b", true}, {"c", false}, {std::string("b\0c", 3), false}}},
        {"no line end at the end", "x\ny", 2, 2, {{"Y", true}, {"x\ny", false}}},
        {"empty", "", 0, 0, {{"", false}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        THashedStringList list;
        list.AssignText(c.Text);
        EXPECT_EQ(list.Count(), c.Count);
        EXPECT_EQ(list.DistinctCount(), c.Distinct);
        // The entries match SplitLines line for line, so the index never changes what is stored.
        EXPECT_EQ(list.Entries(), SplitLines(c.Text));
        for (const auto &[text, expected] : c.Asked)
            EXPECT_EQ(list.Contains(text), expected) << ::testing::PrintToString(text);
    }
}

// 100000 distinct entries make the index grow many times; each must be found upper-cased, and the
// 1000 that follow must not be.
TEST(HashedStringListTest, EveryOneOfManyEntriesIsFoundAsTheIndexGrows)
{
    std::string text;
    for (int k = 0; k < 100000; ++k)
        text += "w" + std::to_string(k) + "\n";
    THashedStringList list;
    list.AssignText(text);
    ASSERT_EQ(list.DistinctCount(), 100000u);
    for (int k = 0; k < 100000; ++k)
        ASSERT_TRUE(list.Contains("W" + std::to_string(k))) << k;
    for (int k = 100000; k < 101000; ++k)
        ASSERT_FALSE(list.Contains("w" + std::to_string(k))) << k;
}

}  // namespace
