// The combined result file written as the records come. The disk is asked to start writing every
// few megabytes, so that the final flush has little left to wait for.
#include <fcntl.h>
#include <unistd.h>

#include "unOstrelle/RecordList.h"
#include "unOstrelle/ResultStream.h"

namespace {

constexpr off_t kWriteBackBytes = off_t{8} << 20;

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
    if (end >= 0 && end - FWriteBackAt >= kWriteBackBytes) {
        ::sync_file_range(FFile.Fd(), FWriteBackAt, end - FWriteBackAt, SYNC_FILE_RANGE_WRITE);
        FWriteBackAt = end;
    }
}

void TResultStream::Finish()
{
    FFile.Commit(FWritten);
}
