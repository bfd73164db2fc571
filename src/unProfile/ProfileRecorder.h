// TProfileRecorder: collects the profile of one RunMarking through the run's hooks, so that the
// window and ostrelle-mark profile a run the same way. Tested by tests/unProfile/ProfileRunTest.cpp.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "unLevels/LevelCollector.h"
#include "unOstrelle/RunDriver.h"
#include "unProfile/ProfileCollector.h"
#include "unProfile/SentenceRelay.h"

/// The sentences the window keeps for its sentence view: every one, within the size of the inputs.
TSentenceKeeping WindowKeeping(const std::vector<std::string> &inputs);
/// The sentences the report needs: the readable ones it shows.
TSentenceKeeping ReportKeeping();

class TProfileRecorder {
public:
    /// With `levels`, the profile has a level profile graded by them too.
    TProfileRecorder(const TRunRequest &request, TSentenceKeeping keeping,
                     std::shared_ptr<const TLevelSet> levels = nullptr);
    /// Waits for the glossary to be settled, when the run got that far.
    ~TProfileRecorder();
    TProfileRecorder(const TProfileRecorder &) = delete;
    TProfileRecorder &operator=(const TProfileRecorder &) = delete;

    /// Takes part in `hooks`: each input is begun before it is marked and every marked sentence is
    /// added; once the marking ends the profile is made on a thread of its own while the run
    /// saves its results. The hooks set before are still called. The lemmatiser is the run's. A
    /// run on one thread has its sentences collected on another.
    void Attach(TRunHooks &hooks);
    /// Gives the profile, once made, to `ready` on the thread that made it (before Finish returns).
    void WhenReady(std::function<void(const TProfile &)> ready) { FReady = std::move(ready); }
    /// The profile of the run that ended with `result`, dated when the marking ended, its files
    /// protected; waits for it to be made (and for WhenReady's call).
    TProfile Finish(const TRunResult &result);

private:
    /// Begins input `next` in the collectors; nothing after the last input.
    void Between(size_t next);
    /// Adds a sentence to the collectors.
    void Add(const TMarkedSentence &sentence, size_t lineNo, TTextEncoding encoding);
    /// The base form of a lower-case word: the one the marking found, else the lemmatiser's.
    std::string BaseFormOf(std::string_view lower) const;
    /// After the last input: settles the collector on FSettling.
    void Settle();
    /// Makes the profile of a run of `elapsedMs` into FProfile and hands it to FReady.
    void Make(int64_t elapsedMs);

    std::vector<std::string> FInputs;
    std::string FWordListPath;
    std::string FIgnoreListName;
    TEncodingChoice FEncoding;
    TLemmatiser FLemmatiser;
    TKnownBaseForms FKnownBaseForms;  // the run's, once it starts
    TProfileCollector FCollector;
    std::shared_ptr<THashedStringList> FIgnoreList;     // the run's, read once the engine has made it
    std::unique_ptr<TLevelCollector> FLevels;           // when graded by a level set
    std::optional<TLemmatiserSession> FLemmatiserHold;  // keeps the tables loaded while settling
    std::unique_ptr<TSentenceRelay> FRelay;             // collects on a thread of its own, when set
    std::thread FSettling;  // settles the collector once the last input is marked, while the run ends
    std::function<void(const TProfile &)> FReady;
    std::thread FMaking;                // makes the profile once the marking ends, while the run saves
    std::optional<TProfile> FProfile;   // once made
    std::exception_ptr FSettlingError;  // why the glossary could not be settled
    std::exception_ptr FMakingError;    // why it could not be made
};
