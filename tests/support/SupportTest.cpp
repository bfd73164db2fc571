// The shared test support: the message check, the temporary and working folders, and the byte
// file helpers, each on the faults they exist to catch.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "support/ExpectThrowMsg.h"
#include "support/FileBytes.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

namespace fs = std::filesystem;

namespace {

// A thrown type outside the std::exception hierarchy, used to reach the catch-all branch of
// ThrowsMessage.
struct TOtherError { };

TEST(ExpectThrowMsg, PassesOnlyOnTheTypeAndTheExactMessage)
{
    struct TCase {
        const char *What;
        std::function<void()> Statement;
        const char *Failure;  // a part of the failure's text, or nullptr when the check passes
    };
    // The longer and shorter messages show the match is exact, not by prefix; std::logic_error, a
    // base of std::invalid_argument, is not caught as TError and so lands in the std::exception
    // branch.
    const TCase cases[] = {
        {"exact", [] { throw std::invalid_argument("bad \"x\""); }, nullptr},
        {"nothing raised", [] {}, "raises nothing, not std::invalid_argument \"bad \"x\"\""},
        {"longer message", [] { throw std::invalid_argument("bad \"x\"!"); }, "\"bad \"x\"!\"\nnot\n"},
        {"shorter message", [] { throw std::invalid_argument("bad"); }, "with the message"},
        {"base type", [] { throw std::logic_error("bad \"x\""); }, "raises another type"},
        {"not an exception", [] { throw TOtherError{}; }, "not a std::exception"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        const ::testing::AssertionResult result = test_support::ThrowsMessage<std::invalid_argument>(
            c.Statement, "bad \"x\"", "statement", "std::invalid_argument");
        // The result is true only on success; each failure is also checked by a fragment of its
        // message.
        EXPECT_EQ(static_cast<bool>(result), c.Failure == nullptr);
        if (c.Failure != nullptr) {
            EXPECT_NE(std::string(result.message()).find(c.Failure), std::string::npos) << result.message();
        }
    }
    // Checks the macro end to end: it must report a non-fatal failure whose text starts with the
    // statement as written, through #statement.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(throw std::runtime_error("a"), std::runtime_error, "b"),
                            "throw std::runtime_error(\"a\") raises std::runtime_error");
}

TEST(TempFolder, RemovesEverythingInsideButNothingALinkPointsAt)
{
    // Holds the target of a link made inside the inner folder, and must outlive that folder; its
    // rights are cut to 0500 so that any change made through the link would show.
    TTempFolder outside;
    WriteFileBytes(outside.PathOf("kept/file"), "kept");
    ::chmod(outside.PathOf("kept").c_str(), 0500);
    std::string path;
    {
        TTempFolder folder;
        path = folder.Path();
        // canonical resolves links, so equality shows Path() has none in it.
        EXPECT_EQ(fs::canonical(path).string(), path);
        WriteFileBytes(folder.PathOf("locked/deeper/file"), "x");
        WriteFileBytes(folder.PathOf("readonly/file"), "x");
        fs::create_directory_symlink(outside.PathOf("kept"), folder.PathOf("link"));
        ::chmod(folder.PathOf("locked/deeper").c_str(), 0);
        ::chmod(folder.PathOf("locked").c_str(), 0);
        ::chmod(folder.PathOf("readonly").c_str(), 0500);
    }
    // The tree is gone although locked and locked/deeper had no rights at all and readonly could
    // not be written.
    EXPECT_FALSE(fs::exists(path));
    // The linked folder keeps its file and its 0500 rights: removal neither followed the link to
    // delete nor changed rights through it.
    EXPECT_EQ(ReadFileBytes(outside.PathOf("kept/file")), "kept");
    EXPECT_EQ(fs::status(outside.PathOf("kept")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_exec);
}

TEST(WorkingFolder, EntersTheFolderAndReturns)
{
    const fs::path before = fs::current_path();
    TTempFolder folder;
    {
        TWorkingFolder entered(folder.Path());
        // current_path gives the resolved folder, so this holds only because Path() has no
        // symbolic link in it.
        EXPECT_EQ(fs::current_path(), folder.Path());
    }
    EXPECT_EQ(fs::current_path(), before);
}

TEST(FileBytes, WritesAndReadsEveryByte)
{
    TTempFolder folder;
    // Seven bytes with CR LF, a lone CR, a NUL and 0xff; the length argument keeps the NUL and
    // what follows it.
    const std::string bytes("a\r\n\0\xff\rz", 7);
    WriteFileBytes(folder.PathOf("new/deeper/f.bin"), bytes);  // missing folders are made
    EXPECT_EQ(ReadFileBytes(folder.PathOf("new/deeper/f.bin")), bytes);
    // Only "b" may remain, which shows the longer old contents were truncated.
    WriteFileBytes(folder.PathOf("new/deeper/f.bin"), "b");  // replaced, not overwritten in place
    EXPECT_EQ(ReadFileBytes(folder.PathOf("new/deeper/f.bin")), "b");
    WriteFileBytes(folder.PathOf("empty"), "");
    EXPECT_EQ(ReadFileBytes(folder.PathOf("empty")), "");
    // A file whose size the system gives as 0 is still read to its end.
    EXPECT_TRUE(ReadFileBytes("/proc/version").starts_with("Linux version "));
}

TEST(FileBytes, FailuresNameThePathAndTheReason)
{
    TTempFolder folder;
    EXPECT_THROW_MSG(ReadFileBytes(folder.PathOf("missing")), std::runtime_error,
                     "cannot read \"" + folder.PathOf("missing") + "\": No such file or directory");
    EXPECT_THROW_MSG(ReadFileBytes(folder.Path()), std::runtime_error,
                     "cannot read \"" + folder.Path() + "\": it is a folder");
    // Writing to a folder reaches Fail, so the reason is the system's text for errno, not a fixed
    // one.
    EXPECT_THROW_MSG(WriteFileBytes(folder.Path(), "x"), std::runtime_error,
                     "cannot write \"" + folder.Path() + "\": Is a directory");
}

TEST(ShellCommand, AQuotedWordReachesTheProgramAsItIs)
{
    // A quote, $, backticks, a backslash, a glob, a semicolon, a newline and a pipe, each of which
    // the shell would act on if unquoted.
    const std::string word = "it's \"$HOME\" `x` \\ *;\n|&";
    int status = -1;
    // printf %s adds no newline, so the output equals the word byte for byte.
    EXPECT_EQ(RunCommand("printf %s " + ShellQuoted(word), status), word);
    EXPECT_EQ(status, 0);
    RunCommand("exit 3", status);
    EXPECT_EQ(status, 3);
}

}  // namespace
