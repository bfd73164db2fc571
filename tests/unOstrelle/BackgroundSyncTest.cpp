// Flushing a file on a thread of its own: flushes asked for while one is under way, a flush that
// fails being reported by Wait, and a flusher let go of without Wait.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "EngineTestSupport.h"
#include "unOstrelle/BackgroundSync.h"

namespace {

using BackgroundSyncTest = TTempDirTest;

/// Writes `chunks` chunks to `fd` through `sync`, asking for a flush after each.
void WriteAndStart(int fd, TBackgroundSync &sync, int chunks)
{
    const std::string chunk(1 << 16, 'x');
    for (int i = 0; i < chunks; ++i) {
        ASSERT_EQ(::write(fd, chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
        sync.Start();
    }
}

TEST_F(BackgroundSyncTest, WaitTellsWhetherEveryFlushSucceeded)
{
    // A regular file flushes; a pipe cannot be flushed, as a file whose disk failed cannot.
    const int file = ::open(PathOf("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ASSERT_GE(file, 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const struct {
        int Fd;
        int Chunks;
        bool Flushed;
    } cases[] = {{file, 0, true}, {file, 1, true}, {file, 20, true}, {pipeEnds[1], 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Fd << " " << c.Chunks);
        TBackgroundSync sync(c.Fd);
        if (c.Fd == pipeEnds[1]) {
            sync.Start();
        } else {
            WriteAndStart(c.Fd, sync, c.Chunks);
        }
        EXPECT_EQ(sync.Wait(), c.Flushed);
        EXPECT_EQ(sync.Wait(), c.Flushed);  // and again, with nothing under way
    }
    for (int fd : {file, pipeEnds[0], pipeEnds[1]})
        ::close(fd);
}

TEST_F(BackgroundSyncTest, LetGoWithoutWaitWaitsForTheFlushUnderWay)
{
    const int file = ::open(PathOf("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ASSERT_GE(file, 0);
    {
        TBackgroundSync sync(file);
        WriteAndStart(file, sync, 4);
    }
    EXPECT_EQ(::close(file), 0);
}

}  // namespace
