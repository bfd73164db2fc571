// TBlockMarker: marks the engine's inputs on the caller's thread and a few more that live as long as
// it does. Each input is read and cut at line ends into blocks; every thread marks blocks with a
// sentence analysis of its own, while the caller takes over the records of one input after the
// other, each input's blocks in order, and marks the blocks queued while it waits for the next one
// (so that as many threads run as there are analyses, none of them idle while another waits). The
// inputs that will be asked for next may be named in advance: those that are plain files are then
// read and marked ahead, a few blocks' worth, while the caller saves or takes over the records of
// the earlier ones. Tested by tests/unOstrelle/BlockMarkingTest.cpp.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "unOstrelle/MarkTypes.h"
#include "unOstrelle/TextEncoding.h"

class TRecordList;
class TSentenceAnalyser;

class TBlockMarker {
public:
    /// One thread for each of `analysers` (at least one) but the first, which the caller marks with. Blocks are cut at the first line end after `blockBytes`
    /// bytes; records take the form `options` selects; with `keepSentences` each block keeps what a
    /// sentence observer is told, to be told on the caller's thread.
    TBlockMarker(std::vector<std::unique_ptr<TSentenceAnalyser>> analysers, size_t blockBytes,
                 const TMarkOptions &options, TEncodingChoice encoding, bool keepSentences);
    /// Stops the threads once the blocks they are marking are done; blocks not begun are dropped.
    ~TBlockMarker();
    TBlockMarker(const TBlockMarker &) = delete;
    TBlockMarker &operator=(const TBlockMarker &) = delete;

    /// The inputs that MarkFile will be asked for next, in this order.
    void Expect(std::vector<std::string> paths);
    /// Takes the records of one block, in order, leaving the list empty.
    using TRecordTaker = std::function<void(TRecordList &records)>;
    /// Marks the input `path` (taking what was read and marked ahead when it is the next one
    /// expected) and hands its records to `take` a block at a time, in order, up to a block that
    /// failed: that block's records before its failure are handed on and its error raised. Every
    /// kept sentence reaches `observer` (when set) in record order, as marking on one thread tells
    /// it. Raises the open error when the input cannot be read; returns the encoding it was read in.
    TTextEncoding MarkFile(const std::string &path, const TRecordTaker &take,
                           const TSentenceObserver &observer);

private:
    struct TInput;
    struct TBlock;
    struct TKept;

    /// Reads `path`, cuts it into blocks and queues them; raises the open error.
    std::unique_ptr<TInput> Read(const std::string &path);
    /// Reads the expected inputs ahead while few blocks are held: plain files only, and none past
    /// one that cannot be read now (it is read again when its turn comes).
    void ReadAhead();
    /// Drops every input read and every input expected.
    void Forget();
    /// Drops the blocks of `input` not yet begun and waits for those being marked.
    void Retire(TInput &input);
    /// Waits until `block` is marked, marking the blocks queued meanwhile.
    void WaitFor(const TBlock &block);
    /// Takes the first queued block, gives it its record list (and kept sentences), and unlocks `lock`.
    TBlock &Begin(std::unique_lock<std::mutex> &lock);
    /// Tells `observer` the sentences that `block` kept, their lines counted on from `linesBefore`.
    void Replay(const TBlock &block, const TInput &input, size_t linesBefore,
                const TSentenceObserver &observer);
    /// What each thread runs: takes the blocks in queue order and marks them with `analyser`.
    void Work(TSentenceAnalyser &analyser);
    void Mark(TSentenceAnalyser &analyser, TBlock &block);

    std::vector<std::unique_ptr<TSentenceAnalyser>> FAnalysers;  // one per thread
    size_t FBlockBytes;
    TMarkOptions FOptions;
    TEncodingChoice FEncoding;
    bool FKeepSentences;

    // The caller's side.
    std::vector<std::string> FExpected;         // inputs MarkFile will be asked for
    size_t FNextExpected = 0;                   // the first of them not yet read
    bool FAheadBlocked = false;                 // the next expected input could not be read ahead
    std::deque<std::unique_ptr<TInput>> FRead;  // inputs read, in order: the front one is marked next
    size_t FBlocksHeld = 0;                     // blocks of FRead not yet taken over
    std::vector<std::string> FSpareBuffers;     // read buffers of inputs done, to be read into again

    // Shared with the threads, under FMutex.
    std::mutex FMutex;
    std::condition_variable FQueued;  // a block was queued, or the threads are to stop
    std::condition_variable FMarked;  // a block was marked
    std::deque<TBlock *> FQueue;
    std::vector<std::unique_ptr<TRecordList>> FSpareRecords;  // emptied record lists, to be filled again
    std::vector<std::unique_ptr<TKept>> FSpareKept;           // emptied kept sentences, to be filled again
    bool FStopping = false;
    std::vector<std::thread> FThreads;
};
