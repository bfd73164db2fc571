// Marking the engine's inputs on a pool of threads, the next inputs read and marked ahead.
#include "unOstrelle/BlockMarking.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>

#include "ComFunc/LargeBlock.h"
#include "unOstrelle/PathParts.h"
#include "unOstrelle/RecordList.h"
#include "unOstrelle/SentenceAnalyser.h"
#include "unOstrelle/WordList.h"

namespace {

/// Inputs are read ahead while their blocks not yet taken over are fewer than this many per thread.
constexpr size_t kBlocksAheadPerThread = 4;
/// Emptied record lists kept for blocks to come, per thread: as many as blocks are marked ahead,
/// so that a run of small inputs maps no new ones.
constexpr size_t kSpareRecordListsPerThread = kBlocksAheadPerThread + 2;
/// The block size of those lists, in plain pages: twice an input block's bytes (a block's records
/// are its sentences and a little more), within these bounds.
constexpr size_t kFewestRecordBlockBytes = size_t{1} << 16;
constexpr size_t kMostRecordBlockBytes = size_t{1} << 20;
/// Read buffers kept for inputs to come.
constexpr size_t kSpareBuffers = 2;

/// `text` cut into blocks of at least `blockBytes` bytes, each ending just after a line end (the
/// last one at the end of the text), so that every line lies whole in one block.
std::vector<std::string_view> CutAtLineEnds(std::string_view text, size_t blockBytes)
{
    std::vector<std::string_view> blocks;
    while (!text.empty()) {
        size_t end = text.size();
        if (text.size() > blockBytes) {
            const size_t lineEnd = text.find_first_of("\r\n", blockBytes);
            if (lineEnd != std::string_view::npos)
                end = lineEnd +
                    (text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n' ? 2 : 1);
        }
        blocks.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return blocks;
}

/// The size of `path` when it is a plain file.
std::optional<uint64_t> PlainFileSize(const std::string &path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<uint64_t>(info.st_size);
}

/// What a kept sentence's entry begins with (see TKept).
struct TKeptHead {
    uint64_t LineStep;      // its line after the previous one's
    uint64_t Gap;           // where it begins after the previous one's end, in the block's text
    uint64_t Length;        // of the sentence
    uint64_t NewWordBytes;  // of its new words joined by "|"
    int32_t SenLen;
    int32_t NewWordCount;
};
static_assert(sizeof(TKeptHead) % alignof(TKeptHead) == 0 && alignof(TKeptHead) >= alignof(uint32_t));

/// `bytes` rounded up to whole heads, so that the next head is aligned.
constexpr size_t KeptAligned(size_t bytes)
{
    return (bytes + alignof(TKeptHead) - 1) / alignof(TKeptHead) * alignof(TKeptHead);
}

}  // namespace

/// What the observer is told of the sentences of a block, in order: for each, a head (TKeptHead:
/// where it lies in the block's text, its line and its figures), the numbers of its new words'
/// pieces, then those new words, padded to the next head. The numbers are read where they lie.
struct TBlockMarker::TKept {
    std::unique_ptr<char[]> Packed;  // Size bytes packed in Room
    size_t Size = 0;
    size_t Room = 0;
    size_t LineNo = 0;       // of the last sentence packed
    size_t SentenceEnd = 0;  // of the last sentence packed, in the block's text

    /// Where `bytes` more bytes go, the room grown when needed; they count once Size is moved on.
    char *Extend(size_t bytes)
    {
        if (Size + bytes > Room) {
            const size_t room = std::max({2 * Room, Size + bytes, size_t{4096}});
            std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(room);
            PopulateForWriting(grown.get(), room);
            if (Size > 0)
                std::memcpy(grown.get(), Packed.get(), Size);
            Packed = std::move(grown);
            Room = room;
        }
        return Packed.get() + Size;
    }
    /// Empties it, keeping its room.
    void Clear() { Size = LineNo = SentenceEnd = 0; }
};

struct TBlockMarker::TBlock {
    std::string_view Text;
    const TInput *Input = nullptr;
    std::unique_ptr<TRecordList> Records;  // given when its marking begins
    std::unique_ptr<TKept> Kept;           // given with Records when sentences are kept
    size_t Lines = 0;                      // lines of Text, once marked
    std::exception_ptr Error;
    bool Done = false;  // under FMutex
};

struct TBlockMarker::TInput {
    std::string Path;
    std::string Buffer;  // the bytes read; the blocks lie in it
    TTextEncoding Encoding = TTextEncoding::EightBit;
    std::vector<TBlock> Blocks;  // never resized once queued
};

TBlockMarker::TBlockMarker(std::vector<std::unique_ptr<TSentenceAnalyser>> analysers, size_t blockBytes,
                           const TMarkOptions &options, TEncodingChoice encoding, bool keepSentences)
    : FAnalysers(std::move(analysers)), FBlockBytes(blockBytes), FOptions(options), FEncoding(encoding),
      FKeepSentences(keepSentences)
{
    // The first analyser is the caller's: it marks blocks while it waits for one.
    if (FAnalysers.empty())
        throw std::invalid_argument("a block marker needs an analyser");
    FThreads.reserve(FAnalysers.size() - 1);
    for (size_t i = 1; i < FAnalysers.size(); ++i)
        FThreads.emplace_back([this, &analyser = *FAnalysers[i]] { Work(analyser); });
}

TBlockMarker::~TBlockMarker()
{
    {
        std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FQueued.notify_all();
    for (std::thread &thread : FThreads)
        thread.join();
}

void TBlockMarker::Expect(std::vector<std::string> paths)
{
    Forget();
    FExpected = std::move(paths);
}

TTextEncoding TBlockMarker::MarkFile(const std::string &path, const TRecordTaker &take,
                                     const TSentenceObserver &observer)
{
    if (FRead.empty() || FRead.front()->Path != path) {
        // Read now: the next expected input that could not be read ahead, or one not expected.
        if (FRead.empty() && FNextExpected < FExpected.size() && FExpected[FNextExpected] == path)
            ++FNextExpected;
        else
            Forget();
        FAheadBlocked = false;
        FRead.push_back(Read(path));
    }
    TInput &input = *FRead.front();
    ReadAhead();
    std::exception_ptr error;
    size_t lines = 0;
    size_t taken = 0;
    for (TBlock &block : input.Blocks) {
        WaitFor(block);
        take(*block.Records);
        if (observer)
            Replay(block, input, lines, observer);
        lines += block.Lines;
        if (block.Kept)
            block.Kept->Clear();
        {
            std::lock_guard lock(FMutex);
            if (FSpareRecords.size() < kSpareRecordListsPerThread * FAnalysers.size())
                FSpareRecords.push_back(std::move(block.Records));
            if (block.Kept && FSpareKept.size() < kSpareRecordListsPerThread * FAnalysers.size())
                FSpareKept.push_back(std::move(block.Kept));
        }
        block.Records.reset();
        block.Kept.reset();
        ++taken;
        --FBlocksHeld;
        if (block.Error) {
            error = block.Error;
            break;
        }
        ReadAhead();
    }
    FBlocksHeld -= input.Blocks.size() - taken;
    Retire(input);
    const TTextEncoding encoding = input.Encoding;
    if (FSpareBuffers.size() < kSpareBuffers)
        FSpareBuffers.push_back(std::move(input.Buffer));
    FRead.pop_front();
    if (error)
        std::rethrow_exception(error);
    ReadAhead();
    return encoding;
}

std::unique_ptr<TBlockMarker::TInput> TBlockMarker::Read(const std::string &path)
{
    auto input = std::make_unique<TInput>();
    input->Path = path;
    if (!FSpareBuffers.empty()) {
        input->Buffer = std::move(FSpareBuffers.back());
        FSpareBuffers.pop_back();
    }
    const TDecodedText text = DecodeText(ReadWholeFile(path, input->Buffer), FEncoding);
    input->Encoding = text.Encoding;
    for (std::string_view piece : CutAtLineEnds(text.Text, FBlockBytes)) {
        TBlock &block = input->Blocks.emplace_back();
        block.Text = piece;
        block.Input = input.get();
    }
    FBlocksHeld += input->Blocks.size();
    {
        std::lock_guard lock(FMutex);
        for (TBlock &block : input->Blocks)
            FQueue.push_back(&block);
    }
    if (input->Blocks.size() == 1)
        FQueued.notify_one();
    else
        FQueued.notify_all();
    return input;
}

void TBlockMarker::ReadAhead()
{
    while (!FAheadBlocked && FNextExpected < FExpected.size() &&
           (FRead.size() < 2 || FBlocksHeld < kBlocksAheadPerThread * FAnalysers.size())) {
        // Anything but a plain file (a pipe, a device) is read only when its turn comes, as is
        // a file that cannot be read now: what happens then is what happens on one thread.
        const std::string &path = FExpected[FNextExpected];
        const std::optional<uint64_t> size = PlainFileSize(path);
        FAheadBlocked = !size;
        if (FAheadBlocked)
            return;
        // Past the next input, a large one is read ahead only into a buffer that an earlier input
        // left: a buffer made for it would cost more (its memory touched for the first time) than
        // the marking threads gain from it, which have the next input's blocks to mark meanwhile.
        if (FRead.size() >= 2 && FSpareBuffers.empty() && *size > FBlockBytes)
            return;
        try {
            FRead.push_back(Read(path));
        } catch (const std::exception &) {
            FAheadBlocked = true;
            return;
        }
        ++FNextExpected;
    }
}

void TBlockMarker::Forget()
{
    for (const std::unique_ptr<TInput> &input : FRead)
        Retire(*input);
    FRead.clear();
    FBlocksHeld = 0;
    FExpected.clear();
    FNextExpected = 0;
    FAheadBlocked = false;
}

void TBlockMarker::Retire(TInput &input)
{
    std::unique_lock lock(FMutex);
    for (auto queued = FQueue.begin(); queued != FQueue.end();) {
        if ((*queued)->Input == &input) {
            (*queued)->Done = true;  // never begun
            queued = FQueue.erase(queued);
        } else {
            ++queued;
        }
    }
    FMarked.wait(lock, [&input] {
        return std::all_of(input.Blocks.begin(), input.Blocks.end(),
                           [](const TBlock &block) { return block.Done; });
    });
}

void TBlockMarker::WaitFor(const TBlock &block)
{
    std::unique_lock lock(FMutex);
    while (!block.Done) {
        if (FQueue.empty()) {
            FMarked.wait(lock);
            continue;
        }
        TBlock &next = Begin(lock);
        Mark(*FAnalysers.front(), next);
        lock.lock();
        next.Done = true;
    }
}

TBlockMarker::TBlock &TBlockMarker::Begin(std::unique_lock<std::mutex> &lock)
{
    // The block leaves the queue only once it has its lists, so that one whose lists could not be
    // made is still there to be dropped or begun again.
    TBlock &block = *FQueue.front();
    if (FSpareRecords.empty()) {
        block.Records = std::make_unique<TRecordList>(
            std::clamp(2 * FBlockBytes, kFewestRecordBlockBytes, kMostRecordBlockBytes));
    } else {
        block.Records = std::move(FSpareRecords.back());
        FSpareRecords.pop_back();
    }
    if (FKeepSentences && FSpareKept.empty()) {
        block.Kept = std::make_unique<TKept>();
    } else if (FKeepSentences) {
        block.Kept = std::move(FSpareKept.back());
        FSpareKept.pop_back();
    }
    FQueue.pop_front();
    lock.unlock();
    return block;
}

void TBlockMarker::Replay(const TBlock &block, const TInput &input, size_t linesBefore,
                          const TSentenceObserver &observer)
{
    if (!block.Kept)
        return;
    const std::string fileName = FileNamePart(input.Path);
    TMarkedSentence replayed;
    replayed.FileName = fileName;
    size_t lineNo = 0, sentenceEnd = 0;
    const char *at = block.Kept->Packed.get();
    for (const char *const end = at + block.Kept->Size; at < end;) {
        TKeptHead head;
        std::memcpy(&head, at, sizeof head);
        at += sizeof head;
        lineNo += head.LineStep;
        const size_t sentenceAt = sentenceEnd + head.Gap;
        sentenceEnd = sentenceAt + head.Length;
        replayed.Sentence = block.Text.substr(sentenceAt, head.Length);
        replayed.SenLen = head.SenLen;
        replayed.NewWordCount = head.NewWordCount;
        const size_t slotCount = static_cast<size_t>(head.NewWordCount);
        replayed.NewWordSlots = std::span<const uint32_t>(reinterpret_cast<const uint32_t *>(at), slotCount);
        at += slotCount * sizeof(uint32_t);
        replayed.NewWordList = std::string_view(at, head.NewWordBytes);
        at += KeptAligned(slotCount * sizeof(uint32_t) + head.NewWordBytes) - slotCount * sizeof(uint32_t);
        observer(replayed, input.Path, linesBefore + lineNo, input.Encoding);
    }
}

void TBlockMarker::Work(TSentenceAnalyser &analyser)
{
    std::unique_lock lock(FMutex);
    for (;;) {
        FQueued.wait(lock, [this] { return FStopping || !FQueue.empty(); });
        if (FStopping)
            return;
        TBlock &block = Begin(lock);
        Mark(analyser, block);
        lock.lock();
        block.Done = true;
        FMarked.notify_all();
    }
}

void TBlockMarker::Mark(TSentenceAnalyser &analyser, TBlock &block)
{
    analyser.SetEncoding(block.Input->Encoding);
    // A kept sentence lies in the block's text, where it is found again: only its new words are copied.
    TSentenceObserver keep;
    if (FKeepSentences)
        keep = [&block](const TMarkedSentence &sentence, const std::string &, size_t lineNo, TTextEncoding) {
            const size_t sentenceAt = static_cast<size_t>(sentence.Sentence.data() - block.Text.data());
            const std::string_view newWords = sentence.NewWordList;
            const std::span<const uint32_t> slots = sentence.NewWordSlots;
            const size_t slotBytes = static_cast<size_t>(sentence.NewWordCount) * sizeof(uint32_t);
            TKept &kept = *block.Kept;
            const size_t entryBytes = sizeof(TKeptHead) + KeptAligned(slotBytes + newWords.size());
            char *at = kept.Extend(entryBytes);
            const TKeptHead head{lineNo - kept.LineNo,     sentenceAt - kept.SentenceEnd,
                                 sentence.Sentence.size(), newWords.size(),
                                 sentence.SenLen,          sentence.NewWordCount};
            std::memcpy(at, &head, sizeof head);
            at += sizeof head;
            // As many numbers as new words (0 for those the analysis gave none).
            if (slots.size_bytes() != slotBytes)
                std::memset(at, 0, slotBytes);
            if (!slots.empty())
                std::memcpy(at, slots.data(), std::min(slots.size_bytes(), slotBytes));
            if (!newWords.empty())
                std::memcpy(at + slotBytes, newWords.data(), newWords.size());
            kept.Size += entryBytes;
            kept.LineNo = lineNo;
            kept.SentenceEnd = sentenceAt + sentence.Sentence.size();
        };
    try {
        block.Lines = analyser.MarkText(block.Text, block.Input->Path, 1, FOptions, keep, *block.Records);
    } catch (...) {
        block.Error = std::current_exception();
    }
}
