// Construction and destruction of the engine: lemmatiser balance, the ignore-list file, the
// "Can't load" messages, and the options.
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "EngineTestSupport.h"

namespace {

class EngineTest : public TTempDirTest { };

TEST_F(EngineTest, MissingIgnoreListIsCreatedEmptyOnceAndLoadsAreBalanced)
{
    WriteFileBytes("words.txt", "cat\r\n");
    {
        // "basic.ini" does not exist yet; the lemmatiser is loaded once during construction and
        // stays loaded while the engine lives.
        TOstrelle engine("words.txt", "basic.ini", Sink(), TFakeLemmatiser::Table());
        EXPECT_EQ(TFakeLemmatiser::Loads, 1);
        EXPECT_EQ(TFakeLemmatiser::Frees, 0);
        // The file holds "cat" in lower case, yet the lookup with "CAT" must succeed.
        EXPECT_TRUE(TOstrelleTestPeer::WordList(engine).Contains("CAT"));
    }
    // Once the engine is gone, the missing ignore list exists as an empty file, and creating it
    // reported nothing.
    EXPECT_EQ(ReadFileBytes("basic.ini"), "");
    EXPECT_EQ(TFakeLemmatiser::Frees, 1);
    EXPECT_TRUE(Messages.empty());

    WriteFileBytes("basic.ini", "Tom\n");
    TOstrelle engine("words.txt", "basic.ini", Sink(), TFakeLemmatiser::Table());
    EXPECT_EQ(ReadFileBytes("basic.ini"), "Tom\n");
    EXPECT_TRUE(TOstrelleTestPeer::IgnoreList(engine).Contains("tom"));
}

TEST_F(EngineTest, FolderNamedLikeTheIgnoreListFailsConstructionAndFreesTheLemmatiser)
{
    ::mkdir("basic.ini", 0755);
    // A folder of that name cannot be created as a file, so construction throws with the full path
    // and the system's reason.
    EXPECT_THROW_MSG(TOstrelle("words.txt", "basic.ini", Sink(), TFakeLemmatiser::Table()), EFCreateError,
                     "Cannot create file \"" + PathOf("basic.ini") + "\". Is a directory");
    // The lemmatiser was loaded before the failure and was freed despite the throw.
    EXPECT_EQ(TFakeLemmatiser::Loads, 1);
    EXPECT_EQ(TFakeLemmatiser::Frees, 1);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(EngineTest, BothListsUnreadableGiveTwoMessagesIgnoreListFirst)
{
    // A socket exists as a file but cannot be opened for reading, even by root.
    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "ignore.sock");
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    TOstrelle engine("missing.txt", "ignore.sock", Sink(), TFakeLemmatiser::Table());
    ::close(sock);
    // The ignore list's message comes first even though the word list is the first argument.
    EXPECT_EQ(Messages,
              (std::vector<std::string>{"Can't load \"ignore.sock\"!", "Can't load \"missing.txt\"!"}));
    EXPECT_TRUE(TOstrelleTestPeer::IgnoreList(engine).Entries().empty());
}

TEST_F(EngineTest, MessagesForListsThatCannotBeRead)
{
    struct TCase {
        std::string WordList;
        std::vector<std::string> Messages;
    };
    // An empty or blank name means no word list at all: no message, unlike a name that does not
    // exist.
    const TCase cases[] = {
        {"missing.txt", {"Can't load \"missing.txt\"!"}},
        {"", {}},
        {" \t ", {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.WordList);
        Messages.clear();
        TOstrelle engine(c.WordList, "basic.ini", Sink(), TFakeLemmatiser::Table());
        EXPECT_EQ(Messages, c.Messages);
        EXPECT_TRUE(TOstrelleTestPeer::WordList(engine).Entries().empty());
    }
}

TEST_F(EngineTest, OptionsAreOffUntilSetAndCopiedWhole)
{
    TOstrelle engine("", "basic.ini", Sink(), TFakeLemmatiser::Table());
    TMarkOptions none{};
    // The options are compared byte by byte, so every field, reserved ones included, must start
    // zeroed.
    EXPECT_EQ(std::memcmp(&TOstrelleTestPeer::Options(engine), &none, sizeof none), 0);
    TMarkOptions options{};
    options.LineNo = 1;
    options.FileName = 1;
    options.Reserved7to10[2] = 7;
    engine.SetOptions(options);
    // Changing the caller's copy after SetOptions must not reach the engine, which keeps its own
    // copy of every byte.
    options.LineNo = 0;
    EXPECT_EQ(TOstrelleTestPeer::Options(engine).LineNo, 1);
    EXPECT_EQ(TOstrelleTestPeer::Options(engine).FileName, 1);
    EXPECT_EQ(TOstrelleTestPeer::Options(engine).Reserved7to10[2], 7);
}

}  // namespace
