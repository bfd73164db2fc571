// Times loading the definition and family tables as a profile does when it asks for them, and a
// word's definition and family looked up with the base form the lemmatiser gives, over the 10,000
// lemmas of the shipped top-10000 list and their forms (about 33,000 words).
#include "MyDLL/MyDLL.h"
#include "unWordNet/DefinitionTable.h"
#include "unWordNet/FamilyTable.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kDefinitions = std::string(OSTRELLE_TABLE_DIR) + "/MyDLL-definitions.bin";
const std::string kFamilies = std::string(OSTRELLE_TABLE_DIR) + "/MyDLL-families.bin";

// The words of the list with their base forms.
const std::vector<std::pair<std::string, std::string>> &Words()
{
    static const std::vector<std::pair<std::string, std::string>> words = [] {
        std::vector<std::pair<std::string, std::string>> all;
        std::ifstream in(OSTRELLE_WORDLIST);
        LoadArrays();
        unsigned char result[68];
        for (std::string line; std::getline(in, line);) {
            DeInflection(line.c_str(), result);
            all.emplace_back(line, std::string(reinterpret_cast<const char *>(result + 1), result[0]));
        }
        FreeArrays();
        return all;
    }();
    return words;
}

void BM_LoadDefinitionTable(benchmark::State &state)
{
    for (auto _ : state) {
        const TDefinitionTable table = TDefinitionTable::Load(kDefinitions);
        benchmark::DoNotOptimize(table.Size());
    }
    state.counters["bytes"] = static_cast<double>(TDefinitionTable::Load(kDefinitions).Bytes());
}
BENCHMARK(BM_LoadDefinitionTable)->Unit(benchmark::kMillisecond);

void BM_LoadFamilyTable(benchmark::State &state)
{
    for (auto _ : state) {
        const TFamilyTable table = TFamilyTable::Load(kFamilies);
        benchmark::DoNotOptimize(table.Size());
    }
    state.counters["bytes"] = static_cast<double>(TFamilyTable::Load(kFamilies).Bytes());
}
BENCHMARK(BM_LoadFamilyTable)->Unit(benchmark::kMillisecond);

void BM_FindDefinition(benchmark::State &state)
{
    const TDefinitionTable table = TDefinitionTable::Load(kDefinitions);
    const auto &words = Words();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const auto &[word, base] = words[i];
        i = i + 1 == words.size() ? 0 : i + 1;
        const auto definition = table.Find(word, base);
        found += definition ? 1 : 0;
        benchmark::DoNotOptimize(definition);
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindDefinition);

void BM_FindFamily(benchmark::State &state)
{
    const TFamilyTable table = TFamilyTable::Load(kFamilies);
    const auto &words = Words();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Head(words[i].second));
        i = i + 1 == words.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_FindFamily);

}  // namespace
