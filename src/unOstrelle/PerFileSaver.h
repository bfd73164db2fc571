// Saving each input's results beside it, never over an input or a word list of the run.
// Tested by tests/unOstrelle/PerFileSaverTest.cpp.
#pragma once

#include <map>
#include <string>

#include "unOstrelle/ProtectedFiles.h"
#include "unOstrelle/unOstrelle.h"

/// Per-file mode: saves the engine's results for one input beside it, then clears them.
/// Refuses to write over the input itself or over any file given to Protect, and reports a result
/// file that an earlier input of the same run already wrote. Reports go to the sink.
class TPerFileSaver {
public:
    TPerFileSaver(TOstrelle &engine, TMessageSink onMessage);
    /// Saves the held results for `inputPath` to its per-file result path, then clears them.
    /// False when they were not saved: refused, or the save failed.
    bool SaveFor(const std::string &inputPath);
    /// The files that no result file may replace: the inputs and word lists of the run.
    void Protect(TProtectedFiles files);

private:
    void Report(const std::string &message) const;

    TOstrelle &FEngine;
    TMessageSink FOnMessage;
    std::map<std::string, std::string> FWrittenBy;  // result path -> input that produced it
    TProtectedFiles FProtected;
};
