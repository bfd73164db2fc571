// TResultStream: the records of a run written to their combined result file as they are made,
// instead of being held until the last input is marked. The file is replaced only when Finish
// finds every byte written; until then, and when the run ends without Finish, the file is
// untouched. Tested by tests/unOstrelle/ResultStreamTest.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

#include "unOstrelle/BackgroundSync.h"
#include "unOstrelle/WordList.h"

class TRecordList;

class TResultStream {
public:
    /// Makes the temporary file beside `path`; raises EFCreateError as TFileReplacement does.
    /// With `numbered`, every record is written after its running number, "N." and TAB.
    TResultStream(const std::string &path, bool numbered);

    /// Writes the records of `records` behind those written before and empties it. After a
    /// failed write the records are only counted.
    void Take(TRecordList &records);
    /// How many records were taken.
    size_t Records() const { return FRecords; }
    /// The file the records go to.
    const std::string &Path() const { return FFile.Path(); }
    /// Flushes the records to disk and replaces the file with them; raises EStreamError or
    /// EFCreateError when a write failed or the file cannot be replaced.
    void Finish();

private:
    TFileReplacement FFile;
    bool FNumbered;
    size_t FRecords = 0;
    bool FWritten = true;               // every record so far was written whole
    off_t FSyncedAt = 0;                // where the file ended when the last background flush was started
    TBackgroundSync FSync{FFile.Fd()};  // declared after FFile: gone before its descriptor closes
};
