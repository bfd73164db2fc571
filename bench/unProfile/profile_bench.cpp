// profile_bench: ns per marked sentence fed to TProfileCollector (a vocabulary of 20,000 new words
// drawn unevenly, mostly 0 to 3 new words per sentence, each spelling with the number a run's memo
// gives its piece), keeping sentences as the command line does and as the window does; and the time
// to write the HTML report and the CSV glossary.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "unProfile/ProfileCollector.h"
#include "unProfile/ProfileReport.h"

namespace {

constexpr size_t kSentences = 100000;
constexpr size_t kWords = 20000;

/// Marked sentences of about 100 bytes and 18 words; the same for every run.
const std::vector<TSentInfo> &MarkedSentences()
{
    static const std::vector<TSentInfo> sentences = [] {
        std::mt19937 random(7);
        std::geometric_distribution<int> newWords(0.5);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<TSentInfo> made(kSentences);
        for (TSentInfo &sentence : made) {
            sentence.Sentence =
                "And the word of the teacher came unto the class saying, read this text aloud";
            sentence.SenLen = 18;
            sentence.NewWordCount = newWords(random);
            for (int i = 0; i < sentence.NewWordCount; ++i) {
                const double r = unit(random);
                const auto number = static_cast<size_t>(r * r * r * kWords);
                const std::string word = std::to_string(number);
                if (i > 0)
                    sentence.NewWordList += '|';
                sentence.NewWordList.append(i % 2 ? "Wor" : "wor").append(word);
                // Each spelling has a number of its own, spread over a memo of 2^18 slots as
                // the pieces' hashes spread them.
                sentence.NewWordSlots.push_back(
                    static_cast<uint32_t>((2 * number + i % 2) * 2654435761u % (1u << 18) + 1));
                sentence.Sentence.append(" wor").append(word);
            }
        }
        return made;
    }();
    return sentences;
}

TProfile Collect(TSentenceKeeping keeping)
{
    TProfileCollector collector([](std::string_view lowered) { return std::string(lowered); }, keeping);
    const std::vector<TSentInfo> &sentences = MarkedSentences();
    for (size_t i = 0; i < sentences.size(); ++i) {
        if (i % 5000 == 0)
            collector.BeginFile("part" + std::to_string(i / 5000) + ".txt");
        collector.AddSentence(static_cast<int64_t>(i % 5000 + 1), sentences[i]);
    }
    return collector.Finish({});
}

void BM_CollectAsTheCommandLine(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Collect(TSentenceKeeping{kReportReadableRows, false, SIZE_MAX}));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSentences));
}
BENCHMARK(BM_CollectAsTheCommandLine)->Unit(benchmark::kMillisecond);

void BM_CollectAsTheWindow(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Collect(TSentenceKeeping{SIZE_MAX, true, SIZE_MAX}));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSentences));
}
BENCHMARK(BM_CollectAsTheWindow)->Unit(benchmark::kMillisecond);

void BM_WriteReports(benchmark::State &state)
{
    const TProfile profile = Collect(TSentenceKeeping{kReportReadableRows, false, SIZE_MAX});
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProfileHtml(profile));
        benchmark::DoNotOptimize(ProfileCsv(profile));
    }
}
BENCHMARK(BM_WriteReports)->Unit(benchmark::kMillisecond);

}  // namespace
