// wordlist_bench: one load of a word list from its file plus one million lookups in it, for lists
// of distinct words, copies of one word, blank lines, case variants of one word and CR CR LF
// line ends. Counters: the list's entries and file bytes, and the heap the loaded list holds per
// byte of its file (heap_x_file).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "unOstrelle/TextEncoding.h"
#include "unOstrelle/WordList.h"

namespace {

/// A lower-case word made from `n`, at least `letters` long: distinct for distinct n.
std::string Word(size_t n, size_t letters = 4)
{
    std::string word;
    do {
        word += static_cast<char>('a' + n % 26);
        n /= 26;
    } while (n > 0 || word.size() < letters);
    return word;
}

/// The k-th of the 2^16 letter-case variants of one 16-letter word.
std::string CaseVariant(size_t k)
{
    std::string word = "abcdefghijklmnop";
    for (size_t bit = 0; bit < word.size(); ++bit)
        if (k >> bit & 1)
            word[bit] = static_cast<char>(word[bit] - 32);
    return word;
}

using TShape = std::function<std::string(size_t lines)>;

const std::vector<std::pair<std::string, TShape>> kShapes = {
    {"distinct",
     [](size_t lines) {
         std::string text;
         for (size_t k = 0; k < lines; ++k)
             text += Word(k) + "\r\n";
         return text;
     }},
    {"one_word",
     [](size_t lines) {
         std::string text;
         for (size_t k = 0; k < lines; ++k)
             text += "the\r\n";
         return text;
     }},
    {"blank", [](size_t lines) { return std::string(lines * 2, '\n'); }},
    {"case_variants",
     [](size_t lines) {
         std::string text;
         for (size_t k = 0; k < lines; ++k)
             text += CaseVariant(k % 65536) + "\r\n";
         return text;
     }},
    {"cr_cr_lf",
     [](size_t lines) {
         std::string text;
         for (size_t k = 0; k < lines; ++k)
             text += Word(k) + "\r\r\n";
         return text;
     }},
};

size_t HeapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/// Loads the list of `state.range(1)` lines of shape `state.range(0)` and looks up a million
/// words of a text, half of them on a list of distinct words.
void BM_LoadAndLookUp(benchmark::State &state)
{
    const auto &[name, shape] = kShapes[static_cast<size_t>(state.range(0))];
    const size_t lines = static_cast<size_t>(state.range(1));
    const std::string path = "/tmp/wordlist_bench_" + std::to_string(::getpid()) + ".txt";
    const std::string text = shape(lines);
    std::ofstream(path, std::ios::binary) << text;
    std::vector<std::string> asked;
    for (size_t k = 0; k < 1000000; ++k)
        asked.push_back(Word(k % 400000 * 2 % 400000));
    state.SetLabel(name);

    size_t heap = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        THashedStringList list;
        list.AssignText(ReadWordListText(path, TEncodingChoice::Auto));
        size_t found = 0;
        for (const std::string &word : asked)
            found += list.Contains(word);
        heap = HeapInUse() - before;
        benchmark::DoNotOptimize(found);
    }
    std::remove(path.c_str());
    state.counters["entries"] = static_cast<double>(lines);
    state.counters["file_bytes"] = static_cast<double>(text.size());
    state.counters["heap_x_file"] = static_cast<double>(heap) / static_cast<double>(text.size());
}

void Shapes(benchmark::internal::Benchmark *bench)
{
    for (int64_t shape = 0; shape < static_cast<int64_t>(kShapes.size()); ++shape)
        bench->Args({shape, 200000});
    bench->Args({0, 5000000});
}
BENCHMARK(BM_LoadAndLookUp)->Apply(Shapes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
