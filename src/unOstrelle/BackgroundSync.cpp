// Flushing a growing file on a thread of its own.
#include "unOstrelle/BackgroundSync.h"

#include <system_error>
#include <unistd.h>

void TBackgroundSync::Start()
{
    // A flush still under way is left running; the acquire load pairs with the thread's release
    // store.
    if (FBusy.load(std::memory_order_acquire))
        return;
    // A finished thread must be joined before it is assigned anew, or std::thread terminates the
    // program.
    if (FThread.joinable())
        FThread.join();
    FBusy.store(true, std::memory_order_relaxed);
    try {
        FThread = std::thread([this] {
            if (::fdatasync(FFd) != 0)
                FFailed.store(true, std::memory_order_relaxed);
            FBusy.store(false, std::memory_order_release);
        });
    } catch (const std::system_error &) {
        // When no thread starts, busy is cleared so that a later Start tries again.
        FBusy.store(false, std::memory_order_relaxed);
    }
}

bool TBackgroundSync::Wait()
{
    if (FThread.joinable())
        FThread.join();
    return !FFailed.load(std::memory_order_relaxed);
}
