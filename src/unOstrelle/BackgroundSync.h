// TBackgroundSync: flushes a file that is still being written to disk on a thread of its own, so
// that the flush that ends the writing has only the last bytes left to wait for. A flush asks the
// disk to empty its cache too, which takes time in proportion to what was written since the last
// one; done while the file grows, that time overlaps the work that makes the bytes. Tested by
// tests/unOstrelle/BackgroundSyncTest.cpp.
#pragma once

#include <atomic>
#include <thread>

class TBackgroundSync {
public:
    /// Flushes `fd`, which must stay open until Wait returns or the object is gone.
    explicit TBackgroundSync(int fd) : FFd(fd) { }
    /// Waits for the flush under way.
    ~TBackgroundSync() { Wait(); }
    TBackgroundSync(const TBackgroundSync &) = delete;
    TBackgroundSync &operator=(const TBackgroundSync &) = delete;

    /// Starts flushing what was written so far, unless a flush is still under way (its end is
    /// not waited for) or no thread can be started (the final flush then does it all).
    void Start();
    /// Waits for the flush under way; false when a flush failed, as the final flush of the file
    /// may then no longer report it.
    bool Wait();

private:
    int FFd;
    std::thread FThread;
    std::atomic<bool> FBusy{false};
    std::atomic<bool> FFailed{false};
};
