// Relaying marked sentences to a thread of their own, in batches.
#include "unProfile/SentenceRelay.h"

#include <string>

#include "ComFunc/LargeBlock.h"

namespace {

/// A batch is handed on once it holds this many bytes or entries.
constexpr size_t kBatchBytes = 256 << 10;
constexpr size_t kBatchEntries = 4096;
/// The most batches queued; the marking thread waits past them.
constexpr size_t kQueuedBatches = 8;

}  // namespace

/// Sentences and Between calls in order; a sentence's texts lie in Bytes, back to back, and the
/// numbers of its new words' pieces in Slots.
struct TSentenceRelay::TBatch {
    struct TEntry {
        size_t LineNo;  // for a Between call: its `next`
        uint32_t Begin;
        uint32_t SentenceLength, NewWordsLength;
        uint32_t SlotsBegin, SlotCount;
        int32_t SenLen, NewWordCount;
        TTextEncoding Encoding;
        bool Between;
    };
    std::string Bytes;
    std::vector<TEntry> Entries;
    std::vector<uint32_t> Slots;

    /// Made with room for a full batch, its pages backed at once: a batch is filled whole.
    TBatch()
    {
        // The slack of a quarter over kBatchBytes is there because Full is checked only after a
        // sentence is appended, so the last sentence of a batch may carry Bytes past 262144 bytes;
        // up to 327680 bytes fit without reallocating.
        Bytes.reserve(kBatchBytes + kBatchBytes / 4);
        Entries.reserve(kBatchEntries);
        Slots.reserve(kBatchEntries);
        PopulateForWriting(Bytes.data(), Bytes.capacity());
        PopulateForWriting(Entries.data(), Entries.capacity() * sizeof(TEntry));
        PopulateForWriting(Slots.data(), Slots.capacity() * sizeof(uint32_t));
    }
    // Either limit alone hands the batch on; Between entries count toward kBatchEntries but add no
    // bytes.
    bool Full() const { return Bytes.size() >= kBatchBytes || Entries.size() >= kBatchEntries; }
    // The batch is emptied rather than freed, so that Relay can put it in FSpare and Hand can
    // refill it.
    void Clear()
    {
        Bytes.clear();
        Entries.clear();
        Slots.clear();
    }
};

TSentenceRelay::TSentenceRelay(TSentenceTaker onSentence, TBetweenTaker onBetween, bool allTexts)
    : FOnSentence(std::move(onSentence)), FOnBetween(std::move(onBetween)), FAllTexts(allTexts),
      FFilling(std::make_unique<TBatch>())
{
    // The thread starts in the body, after every member it reads (the mutex, the queue and the
    // takers) has been initialised.
    FThread = std::thread([this] { Relay(); });
}

TSentenceRelay::~TSentenceRelay()
{
    // Wait hands on the partly filled batch and waits for the queue to drain, so nothing given
    // before destruction is lost; only then is the thread told to stop.
    Wait();
    {
        std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FChanged.notify_all();
    FThread.join();
}

void TSentenceRelay::Add(const TMarkedSentence &sentence, size_t lineNo, TTextEncoding encoding)
{
    // FFilling is touched only by the marking thread, so Add needs no lock; the lock is taken only
    // in Hand.
    TBatch &batch = *FFilling;
    const std::string_view text =
        sentence.NewWordCount > 0 || FAllTexts ? sentence.Sentence : std::string_view();
    batch.Entries.push_back(TBatch::TEntry{
        lineNo, static_cast<uint32_t>(batch.Bytes.size()), static_cast<uint32_t>(text.size()),
        static_cast<uint32_t>(sentence.NewWordList.size()), static_cast<uint32_t>(batch.Slots.size()),
        static_cast<uint32_t>(sentence.NewWordSlots.size()), sentence.SenLen, sentence.NewWordCount, encoding,
        false});
    // The text comes first and the new-word list right after it, which is what Relay's two substr
    // calls at Begin and Begin + SentenceLength expect.
    batch.Bytes.append(text).append(sentence.NewWordList);
    batch.Slots.insert(batch.Slots.end(), sentence.NewWordSlots.begin(), sentence.NewWordSlots.end());
    if (batch.Full())
        Hand();
}

void TSentenceRelay::Between(size_t next)
{
    // A Between entry carries only `next`, in LineNo; Relay reads none of its other fields.
    FFilling->Entries.push_back(TBatch::TEntry{next, 0, 0, 0, 0, 0, 0, 0, TTextEncoding::Utf8, true});
    if (FFilling->Full())
        Hand();
}

void TSentenceRelay::Wait()
{
    if (!FFilling->Entries.empty())
        Hand();
    std::unique_lock lock(FMutex);
    // Both conditions are needed: the queue is already empty while Relay is still calling the
    // takers for the last batch it popped, and FBusy covers that batch.
    FChanged.wait(lock, [this] { return FQueue.empty() && !FBusy; });
}

void TSentenceRelay::Hand()
{
    std::unique_lock lock(FMutex);
    // This is the back-pressure: with kQueuedBatches (8) batches queued, the marking thread blocks
    // here until Relay pops one.
    FChanged.wait(lock, [this] { return FQueue.size() < kQueuedBatches; });
    FQueue.push_back(std::move(FFilling));
    // A batch that Relay has cleared is reused when one is spare; a new one is allocated only when
    // none has come back yet.
    if (FSpare.empty()) {
        FFilling = std::make_unique<TBatch>();
    } else {
        FFilling = std::move(FSpare.back());
        FSpare.pop_back();
    }
    // The lock is released before notifying, so the woken thread need not block again on the
    // mutex.
    lock.unlock();
    FChanged.notify_all();
}

void TSentenceRelay::Relay()
{
    std::unique_lock lock(FMutex);
    for (;;) {
        FChanged.wait(lock, [this] { return FStopping || !FQueue.empty(); });
        // On FStopping, the thread keeps relaying while batches are still queued and returns only
        // once the queue is empty.
        if (FQueue.empty())
            return;  // stopping
        std::unique_ptr<TBatch> batch = std::move(FQueue.front());
        FQueue.pop_front();
        // FBusy is set under the same lock as the pop, so Wait never sees an empty queue while a
        // batch is still in flight unmarked.
        FBusy = true;
        lock.unlock();
        // Wakes a Hand that was waiting on a full queue.
        FChanged.notify_all();  // room in the queue
        // One TMarkedSentence is reused for every entry of every batch; each sentence entry
        // overwrites the fields set below.
        TMarkedSentence sentence;
        const std::string_view bytes = batch->Bytes;
        for (const TBatch::TEntry &entry : batch->Entries) {
            if (entry.Between) {
                FOnBetween(entry.LineNo);
                continue;
            }
            const size_t at = entry.Begin;
            sentence.Sentence = bytes.substr(at, entry.SentenceLength);
            sentence.NewWordList = bytes.substr(at + entry.SentenceLength, entry.NewWordsLength);
            sentence.SenLen = entry.SenLen;
            sentence.NewWordCount = entry.NewWordCount;
            sentence.NewWordSlots =
                std::span<const uint32_t>(batch->Slots).subspan(entry.SlotsBegin, entry.SlotCount);
            FOnSentence(sentence, entry.LineNo, entry.Encoding);
        }
        // The batch is cleared outside the lock, then returned to FSpare and FBusy is cleared
        // under it; the notify lets a waiting Wait return.
        batch->Clear();
        lock.lock();
        FSpare.push_back(std::move(batch));
        FBusy = false;
        FChanged.notify_all();
    }
}
