// profile_bench: ns per marked sentence fed to TProfileCollector (a vocabulary of 20,000 new words
// drawn unevenly, mostly 0 to 3 new words per sentence, each spelling with the number a run's memo
// gives its piece), keeping sentences as the command line does and as the window does; and the time
// to write the CSV glossary and the HTML report of such a run, each on its own.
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
    TProfileCollector collector(
        TProfileCollector::EachBaseForm([](std::string_view lowered) { return std::string(lowered); }),
        keeping);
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

/// A profile like the benchmark corpus gives for writing its reports: 20 files (every fourth one
/// 8-bit), about 20,000 new words whose first sentences are about 100 bytes, most with commas, some
/// with quotes, some with bytes above 127.
const TProfile &ReportedProfile()
{
    static const TProfile profile = [] {
        // The beginnings of the sentences, by i % 4; the third in the files' own encoding.
        const char *const kinds[] = {
            "And the word of the teacher came unto the class, saying, Read this text aloud",
            "And he said unto them, \"Go ye into the town, and tell the elders\" and they went",
            "Then the caf\xC3\xA9 on the corner, where the na\xC3\xAFve student sat, was closed today",
            "And there was war between the two kings of the land all their days and nights",
        };
        const char *const eightBitKind =
            "Then the caf\xE9 on the corner, where the na\xEFve student sat, was closed today";
        TProfileCollector collector(
            TProfileCollector::EachBaseForm([](std::string_view lowered) { return std::string(lowered); }),
            TSentenceKeeping{kReportReadableRows, false, SIZE_MAX});
        const std::vector<TSentInfo> &sentences = MarkedSentences();
        for (size_t i = 0; i < sentences.size(); ++i) {
            if (i % 5000 == 0)
                collector.BeginFile("part" + std::to_string(i / 5000) + ".txt");
            const bool eightBit = i / 5000 % 4 == 3;
            TSentInfo sentence = sentences[i];
            sentence.Sentence.replace(0, sentence.Sentence.find(" wor"),
                                      eightBit && i % 4 == 2 ? eightBitKind : kinds[i % 4]);
            collector.AddSentence(static_cast<int64_t>(i % 5000 + 1), sentence,
                                  eightBit ? TTextEncoding::EightBit : TTextEncoding::Utf8);
        }
        return collector.Finish({});
    }();
    return profile;
}

void WriteReport(benchmark::State &state, TReportWriter write)
{
    const TProfile &profile = ReportedProfile();
    size_t bytes = 0;
    for (auto _ : state)
        write(profile, [&bytes](std::string_view piece) {
            bytes += piece.size();
            benchmark::DoNotOptimize(piece.data());
            return true;
        });
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_WriteCsv(benchmark::State &state)
{
    WriteReport(state, WriteProfileCsv);
}
BENCHMARK(BM_WriteCsv)->Unit(benchmark::kMillisecond);

void BM_WriteHtml(benchmark::State &state)
{
    WriteReport(state, WriteProfileHtml);
}
BENCHMARK(BM_WriteHtml)->Unit(benchmark::kMillisecond);

}  // namespace
