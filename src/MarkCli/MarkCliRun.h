// One run of ostrelle-mark: marks the inputs in order and saves per file, to one file or to
// standard output. Tested end to end by tests/MarkCli/CliRunTest.cpp.
#pragma once

#include "MarkCli/MarkCliOptions.h"

/// Exit statuses of ostrelle-mark.
enum TMarkCliExit : int {
    kExitOk = 0,      // every input marked and every result saved
    kExitFailed = 1,  // an input could not be read, the engine could not start, or a save failed
    kExitUsage = 2,   // the command line is unusable
};

/// Runs the marking that `options` describe; messages go to standard error. Returns the exit status.
int RunMarkCli(const TMarkCliOptions &options);
