// The combined result file written as the records come. It is flushed to disk in the background
// every few megabytes, so that the final flush has little left to wait for.
#include <unistd.h>

#include "unOstrelle/RecordList.h"
#include "unOstrelle/ResultStream.h"

namespace {

constexpr off_t kBackgroundSyncBytes = off_t{2} << 20;

}  // namespace

TResultStream::TResultStream(const std::string &path, bool numbered) : FFile(path), FNumbered(numbered) { }

void TResultStream::Take(TRecordList &records)
{
    if (FWritten)
        FWritten = FNumbered ? records.WriteNumbered(FFile.Fd(), FRecords + 1) : records.Write(FFile.Fd());
    FRecords += records.Size();
    records.Clear();
    if (!FWritten)
        return;
    const off_t end = ::lseek(FFile.Fd(), 0, SEEK_CUR);
    if (end >= 0 && end - FSyncedAt >= kBackgroundSyncBytes) {
        FSync.Start();
        FSyncedAt = end;
    }
}

void TResultStream::Finish()
{
    const bool synced = FSync.Wait();
    FFile.Commit(FWritten && synced);
}
