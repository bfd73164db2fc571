// Marking one file on several threads: the text is cut at line ends into blocks, the threads take
// the blocks in turn, each marking with an analyser of its own, and the blocks' records are
// appended in the order of the blocks. Tested by tests/unOstrelle/BlockMarkingTest.cpp.
#include <atomic>
#include <exception>
#include <thread>

#include "unOstrelle/RecordList.h"
#include "unOstrelle/SentenceAnalyser.h"
#include "unOstrelle/unOstrelle.h"

namespace {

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

}  // namespace

void TOstrelle::MarkBlocks(std::string_view text, const std::string &path)
{
    const std::vector<std::string_view> blocks = CutAtLineEnds(text, FBlockBytes);
    const size_t threads = FJobs < blocks.size() ? FJobs : blocks.size();
    while (FWorkers.size() + 1 < threads)
        FWorkers.push_back(
            std::make_unique<TSentenceAnalyser>(FLemmatiser.EntryPoints(), FWordList, FIgnoreList));
    // Each thread appends the records of the blocks it takes to its analyser's BlockResults();
    // where a block's records lie there is noted, to be appended to FResults in block order.
    struct TBlockRecords {
        const TRecordList *Records = nullptr;
        size_t Begin = 0;
        size_t End = 0;
        std::exception_ptr Error;
    };
    std::vector<TBlockRecords> done(blocks.size());
    std::atomic<size_t> next{0};
    const TTextEncoding encoding = FEncoding;  // decided for the whole file
    // The line numbers only reach a sentence observer, and with one the file is not cut.
    auto markBlocks = [&](TSentenceAnalyser &analyser) {
        analyser.SetEncoding(encoding);
        TRecordList &blockResults = analyser.BlockResults();
        for (size_t block; (block = next.fetch_add(1)) < blocks.size();) {
            TBlockRecords &records = done[block];
            records.Records = &blockResults;
            records.Begin = blockResults.Size();
            try {
                analyser.MarkText(blocks[block], path, 1, FOptions, FOnSentence, blockResults);
            } catch (...) {
                records.Error = std::current_exception();
            }
            records.End = blockResults.Size();
        }
    };
    {
        std::vector<std::jthread> running;
        running.reserve(threads - 1);
        for (size_t i = 0; i + 1 < threads; ++i)
            running.emplace_back([&markBlocks, worker = FWorkers[i].get()] { markBlocks(*worker); });
        markBlocks(*FAnalyser);
    }
    std::exception_ptr failure;
    for (size_t block = 0; block < blocks.size() && !failure; ++block) {
        FResults->AppendRange(*done[block].Records, done[block].Begin, done[block].End);
        failure = done[block].Error;
    }
    FAnalyser->BlockResults().Clear();
    for (size_t i = 0; i + 1 < threads; ++i)
        FWorkers[i]->BlockResults().Clear();
    if (failure)
        std::rethrow_exception(failure);
}
