// Times DeInflection on the words of running English text, as the engine asks for them, and on words
// WordNet does not know; and LoadArrays.
#include "MyDLL/MyDLL.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Narrative and expository prose: function words, regular and irregular inflections, names.
constexpr const char *kText =
    "When the children finally arrived at the old farmhouse they found that the doors had been locked "
    "and the windows were covered with boards. Margaret walked around the building twice, looking for "
    "another way in, while her brothers argued about whose fault it was that they had missed the last "
    "bus. The evening was getting colder and the clouds above the hills were growing darker by the minute. "
    "Researchers have studied how learners acquire vocabulary, and their findings suggest that students "
    "remember words better when they meet them repeatedly in meaningful contexts. Teachers who provided "
    "graded readers noticed that weaker pupils made the biggest gains, especially those who were reading "
    "stories written for younger audiences. Prices rose sharply after the storms destroyed several bridges, "
    "and many families stopped buying fresh vegetables, choosing cheaper tinned goods instead. Companies "
    "running delivery services hired more drivers, but the roads remained blocked for weeks, and shops in "
    "smaller villages were emptied quickly. Scientists measured the deepest layers of the glaciers and "
    "discovered bubbles of ancient air trapped inside the ice, which showed how the atmosphere has changed.";

// The words of kText with at least three letters, lower-cased, stripped of punctuation.
std::vector<std::string> Words()
{
    std::vector<std::string> words;
    std::istringstream in(kText);
    std::string token;
    while (in >> token) {
        std::string word;
        for (char c : token)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                word += static_cast<char>(c | 0x20);
        if (word.size() >= 3)
            words.push_back(word);
    }
    return words;
}

// Asks for the base form of `words` in turn, as the engine asks for those of a text.
void AskInTurn(benchmark::State &state, const std::vector<std::string> &words)
{
    LoadArrays();
    unsigned char result[68];
    std::size_t i = 0;
    for (auto _ : state) {
        DeInflection(words[i].c_str(), result);
        benchmark::DoNotOptimize(result);
        if (++i == words.size())
            i = 0;
    }
    FreeArrays();
}

void BM_DeInflection(benchmark::State &state)
{
    AskInTurn(state, Words());
}
BENCHMARK(BM_DeInflection);

// Words WordNet does not know: names, new compounds and their plurals, which take every rule and the
// search for compounds before they come back.
void BM_DeInflectionUnknownWords(benchmark::State &state)
{
    AskInTurn(state,
              {"smartphones", "hashtags", "robertsons", "fitzgeralds", "kowalskis", "zhang", "selfies",
               "podcasting", "webinars", "margaret"});
}
BENCHMARK(BM_DeInflectionUnknownWords);

void BM_LoadArrays(benchmark::State &state)
{
    for (auto _ : state) {
        LoadArrays();
        FreeArrays();
    }
}
BENCHMARK(BM_LoadArrays)->Unit(benchmark::kMillisecond);

}  // namespace
