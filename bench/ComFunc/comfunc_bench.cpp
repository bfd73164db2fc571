// comfunc_bench: ns per call of the TComFunc pattern helpers with the patterns the marking
// engine applies per token (edge marks, digit, contraction, number words) and per sentence
// (brackets), over a realistic mix of tokens and sentences.
#include "ComFunc/ComFunc.h"
#include "unOstrelle/EnginePatterns.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Each token carries one space on either side, and the 24 entries mix punctuation, quotes, digits,
// contractions and abbreviations, so each pattern meets both hits and misses.
const std::vector<std::string> kTokens = {
    " word ", " 'tis ",    " U.S.A. ",     " boys' ", " \"No!\" ", " the ",        " students ", " (see ",
    " it's ", " well, ",   " end. ",       " why? ",  " don't ",   " twenty-one ", " 1999 ",     " and ",
    " a ",    " reading ", " \"quoted\" ", " '90s ",  " e.g. ",    " Mr. ",        " ... ",      " very ",
};

const std::vector<std::string> kSentences = {
    "The teacher asked the students (all thirty of them) to read the text aloud.",
    "He said <b>no</b> -- and then --- after a pause --- he left the room.",
    "Use a/b or c\\d when you write the [optional] parts of the rule.",
    "We've been waiting here for twenty-five minutes, and nobody has come yet.",
    "It was a long way\xA1\xAA\xA1\xAA"
    "longer than any of us had thought.",
    "She bought two apples, three pears and a melon at the market on Sunday.",
};

// Runs `call` on the texts in turn, one per iteration, and wraps back to the first after the last:
// with 24 tokens, iteration 25 uses kTokens[0] again. `texts` must not be empty, because texts[0]
// is read on the first iteration.
template <class TCall>
void ForEachText(benchmark::State &state, const std::vector<std::string> &texts, TCall call)
{
    size_t k = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string &text = texts[k];
        // DoNotOptimize keeps the helper's result alive, so the call cannot be dropped as unused.
        benchmark::DoNotOptimize(call(text));
        bytes += text.size();
        if (++k == texts.size())
            k = 0;
    }
    // The sizes of the texts actually visited are summed, so the library can report bytes per
    // second next to ns per call.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_SubstituteEdgeMark(benchmark::State &state)
{
    ForEachText(state, kTokens, [](const std::string &t) {
        return TComFunc::RegexSubstitute(t, kEdgeMarkPattern, "$2", false);
    });
}
BENCHMARK(BM_SubstituteEdgeMark);

void BM_ReplaceBracket(benchmark::State &state)
{
    ForEachText(state, kSentences,
                [](const std::string &t) { return TComFunc::RegexReplace(t, kBracketPattern, " ", false); });
}
BENCHMARK(BM_ReplaceBracket);

void BM_FirstPosDigit(benchmark::State &state)
{
    ForEachText(state, kTokens,
                [](const std::string &t) { return TComFunc::RegexFirstPos(t, "\\d", false); });
}
BENCHMARK(BM_FirstPosDigit);

void BM_FirstPosContraction(benchmark::State &state)
{
    ForEachText(state, kTokens,
                [](const std::string &t) { return TComFunc::RegexFirstPos(t, kContractionPattern, false); });
}
BENCHMARK(BM_FirstPosContraction);

void BM_FirstPosNumberCompound(benchmark::State &state)
{
    // Only the first of kNumberCompoundPatterns is timed. The reference is taken once, outside the
    // timed lambda, and the lambda captures it by reference.
    const std::string &pattern = kNumberCompoundPatterns[0];
    ForEachText(state, kTokens,
                [&](const std::string &t) { return TComFunc::RegexFirstPos(t, pattern, false); });
}
BENCHMARK(BM_FirstPosNumberCompound);

void BM_SplitSentence(benchmark::State &state)
{
    ForEachText(state, kSentences, [](const std::string &t) {
        // The vector is built anew on every call, so its allocations count in the timed cost.
        // Returning its size gives DoNotOptimize a value that depends on the split.
        std::vector<std::string> pieces;
        TComFunc::RegexSplit(t, " ", pieces);
        return pieces.size();
    });
}
BENCHMARK(BM_SplitSentence);

}  // namespace
