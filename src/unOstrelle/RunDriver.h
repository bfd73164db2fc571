// One marking run, the same for the window and the command-line marker: the engine is built and
// given its options, the inputs are marked in order (stopping at the first that cannot be read),
// the results are saved beside each input or once at the end, and the run is timed. The shells
// take part through hooks: messages, progress, the step between files, the choice of the combined
// result file. Tested by tests/unOstrelle/RunDriverTest.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "unOstrelle/unOstrelle.h"

/// Where the results of a run go.
enum class TSaveMode {
    PerFile,   // beside each input, as soon as it is marked
    Combined,  // all inputs' records together, once after the last input
};

/// The combined result file of a run.
struct TCombinedTarget {
    std::string Path;             // the file, used as given
    bool StandardOutput = false;  // the records go to standard output instead of Path
};

/// What one run is asked to do.
struct TRunRequest {
    std::string WordListPath;  // the base word list (empty or blank: none)
    std::string IgnoreListName = "basic.ini";
    TMarkOptions Options;
    std::vector<std::string> Inputs;  // marked in this order
    TSaveMode Saving = TSaveMode::PerFile;
    TEncodingChoice Encoding = TEncodingChoice::Auto;  // how the word lists and inputs are taken
    unsigned Jobs =
        1;  // threads that mark (more than one: blocks of the inputs marked at once, the next read ahead)
    size_t BlockBytes = TOstrelle::kDefaultBlockBytes;  // the size of those blocks (see TOstrelle::SetJobs)
    /// In combined mode, where the records go when that is known before the run (the command
    /// line); TRunHooks::ChooseCombinedTarget is then not asked. A file gets the records as they
    /// are made and is replaced after the last input, so that they are never all held at once.
    std::optional<TCombinedTarget> CombinedTarget;
};

/// How far a run has come, before each input.
struct TRunProgress {
    size_t FilesDone = 0;
    size_t FilesTotal = 0;
    size_t Sentences = 0;  // records made so far
    int64_t ElapsedMs = 0;
};

/// The shell's part in a run. Every hook may be left empty.
struct TRunHooks {
    /// The messages that the engine and the run show and survive.
    TMessageSink OnMessage;
    /// Milliseconds on a monotonic clock (the steady clock when empty). Read at the start, after
    /// the last input, and before each input only when OnProgress is set.
    std::function<int64_t()> NowMs;
    /// Once the engine is built and has its options, before the first input.
    std::function<void()> OnMarkingStarts;
    /// Before the first input: where the lemmatiser's base forms that the marking works out can be
    /// looked up (an empty function when they cannot).
    std::function<void(TKnownBaseForms)> OnKnownBaseForms;
    /// Before input `next` is marked, and once more after the last input with `next` equal to the
    /// number of inputs.
    std::function<void(size_t next)> BetweenFiles;
    /// Before each input, after BetweenFiles.
    std::function<void(const TRunProgress &)> OnProgress;
    /// Once the last input is marked and the run's time taken, before the results are saved in
    /// combined mode: the run's ElapsedMs.
    std::function<void(int64_t elapsedMs)> OnMarkingEnds;
    /// Every marked sentence, in record order (see TSentenceObserver).
    TSentenceObserver OnSentence;
    /// In combined mode without TRunRequest::CombinedTarget, after the run's time is taken: where
    /// the records go (nothing: not saved).
    std::function<std::optional<TCombinedTarget>()> ChooseCombinedTarget;
    /// The lemmatiser's entry points; those of libMyDLL.so when empty.
    std::optional<TLemmatiser> Lemmatiser;
};

/// How a run ended.
struct TRunResult {
    size_t FilesMarked = 0;
    int64_t ElapsedMs = 0;  // from before the engine is built to after the last input
    bool AllSaved = false;  // every result was written where it was meant to go
    std::optional<std::string>
        Error;  // why the run stopped: the engine could not start or an input could not be read
};

/// Runs the marking that `request` describes. The engine is released before it returns. An error
/// while the engine is built or an input is marked ends the run: it comes back in Error, and
/// nothing more is marked or saved.
TRunResult RunMarking(const TRunRequest &request, const TRunHooks &hooks);
