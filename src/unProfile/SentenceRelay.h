// TSentenceRelay: hands marked sentences, and the starts of the files they belong to, to a
// thread of its own that tells them on in the order they came, so that the marking thread only
// copies them. A few batches of some hundred KB wait at most: past them the marking thread waits.
// Tested by tests/unProfile/SentenceRelayTest.cpp.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "unOstrelle/MarkTypes.h"

class TSentenceRelay {
public:
    /// Sees a sentence on the relay's thread: its line in its file and the encoding it was read in.
    using TSentenceTaker =
        std::function<void(const TMarkedSentence &sentence, size_t lineNo, TTextEncoding encoding)>;
    /// Sees, on the relay's thread, a Between call.
    using TBetweenTaker = std::function<void(size_t next)>;

    /// Sentences are told on without their file name, and without their text when they have no
    /// new word, unless `allTexts`.
    TSentenceRelay(TSentenceTaker onSentence, TBetweenTaker onBetween, bool allTexts);
    /// Tells on what it was given, then stops its thread.
    ~TSentenceRelay();
    TSentenceRelay(const TSentenceRelay &) = delete;
    TSentenceRelay &operator=(const TSentenceRelay &) = delete;

    /// Copies `sentence` to be told on.
    void Add(const TMarkedSentence &sentence, size_t lineNo, TTextEncoding encoding);
    /// Passes `next` on to the between taker, after the sentences added before.
    void Between(size_t next);
    /// Waits until everything given so far has been told on.
    void Wait();

private:
    struct TBatch;
    /// Queues the batch being filled, waiting while too many are queued.
    void Hand();
    /// What the relay's thread runs.
    void Relay();

    TSentenceTaker FOnSentence;
    TBetweenTaker FOnBetween;
    bool FAllTexts;
    std::unique_ptr<TBatch> FFilling;  // the marking thread's

    std::mutex FMutex;
    std::condition_variable FChanged;  // a batch was queued or told on, or the thread is to stop
    std::deque<std::unique_ptr<TBatch>> FQueue;
    std::vector<std::unique_ptr<TBatch>> FSpare;
    bool FBusy = false;  // the thread is telling a batch on
    bool FStopping = false;
    std::thread FThread;
};
