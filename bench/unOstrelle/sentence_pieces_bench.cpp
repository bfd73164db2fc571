// sentence_pieces_bench: splitting sentences into the pieces the sentence analysis classifies, by
// the pattern passes (brackets, lone marks, "'s", collapsed spaces, split at " ") and by the
// one-pass TSentencePieces, over a mix of sentences; and one sentence of 4 MB fed in 64 KB parts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ComFunc/ComFunc.h"
#include "unOstrelle/EnginePatterns.h"
#include "unOstrelle/SentencePieces.h"

namespace {

// Seven sentences. Some put a space before their final marks ("room .", "? !"), and one has
// "nobody's", so the lone-mark and "'s" passes have work to do.
const std::vector<std::string> kSentences = {
    "The teacher asked the students (all thirty of them) to read the text aloud.",
    "He said <b>no</b> -- and then --- after a pause --- he left the room .",
    "Use a/b or c\\d when you write the [optional] parts of the rule.",
    "We've been waiting here for twenty-five minutes , and nobody's come yet .",
    "It was a long way\xA1\xAA\xA1\xAA"
    "longer than any of us had thought.",
    "And God said, Let there be light: and there was light.",
    "She bought two apples, three pears and a melon at the market on Sunday ? !",
};

// Uses the same round-robin as the other benches: one sentence per iteration, wrapping after the
// seventh, with the visited bytes summed for SetBytesProcessed.
template <class TSplit> void ForEachSentence(benchmark::State &state, TSplit split)
{
    size_t k = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string &sentence = kSentences[k];
        benchmark::DoNotOptimize(split(sentence));
        bytes += sentence.size();
        if (++k == kSentences.size())
            k = 0;
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_PatternPasses(benchmark::State &state)
{
    // Both buffers are kept across calls and take turns as input and output: sentence to
    // normalised, padded to normalised, then normalised to padded. Each pass writes into a string
    // left from the previous call.
    std::string normalised, padded;
    std::vector<std::string_view> pieces;
    ForEachSentence(state, [&](const std::string &sentence) {
        TComFunc::RegexReplace(sentence, kBracketPattern, " ", false, normalised);
        // Adds one space at each end before the lone-mark pass, so the text both starts and ends
        // with a space.
        padded = " " + normalised + " ";
        TComFunc::RegexReplace(padded, kLoneMarkPattern, " ", false, normalised);
        TComFunc::RegexReplace(normalised, "'s", " 's", false, padded);
        TComFunc::CollapseSpacesInPlace(padded);
        pieces.clear();
        // The pieces are string_views into padded, so they stay valid only until the next call
        // overwrites it. That is why only their count leaves the lambda.
        TComFunc::RegexSplit(padded, " ", pieces);
        return pieces.size();
    });
}
BENCHMARK(BM_PatternPasses);

void BM_SentencePieces(benchmark::State &state)
{
    TSentencePieces scanner;
    size_t count = 0;
    // count is never reset, so it keeps growing across iterations. The callback adds each batch's
    // size, and the running total is returned only to give DoNotOptimize a value.
    auto countPiece = [&count](TSentencePieces::TBatch pieces) { count += pieces.size(); };
    ForEachSentence(state, [&](const std::string &sentence) {
        scanner.Split(sentence, countPiece);
        return count;
    });
}
BENCHMARK(BM_SentencePieces);

void BM_SentencePiecesOfLongSentenceInParts(benchmark::State &state)
{
    std::string sentence;
    // The size is checked only after a whole round of the seven sentences, so the text can pass 4
    // MiB by up to one round.
    while (sentence.size() < (size_t{4} << 20))
        for (const std::string &s : kSentences)
            sentence += s + ' ';
    // 4 << 20 is 4,194,304 bytes and 64 << 10 is 65,536, so the text is fed in at least 64 parts.
    // substr clamps the last part to whatever is left.
    const size_t partSize = size_t{64} << 10;
    TSentencePieces scanner;
    size_t count = 0;
    auto countPiece = [&count](TSentencePieces::TBatch pieces) { count += pieces.size(); };
    for (auto _ : state) {
        for (size_t at = 0; at < sentence.size(); at += partSize)
            scanner.Feed(std::string_view(sentence).substr(at, partSize), countPiece);
        // Finish is called once per iteration, after every part has been fed, so each iteration
        // scans the whole text as a single sentence.
        scanner.Finish(countPiece);
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sentence.size()));
}
BENCHMARK(BM_SentencePiecesOfLongSentenceInParts);

}  // namespace
