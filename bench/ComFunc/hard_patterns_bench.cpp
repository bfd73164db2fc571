// hard_patterns_bench: ms per search of the patterns of tests/ComFunc/HardPatterns.h, letter case
// ignored as in the file filter; the label says what the search gave. Each must stay far below
// what a typed filter may take per listed path.
#include "ComFunc/RegExpr.h"
#include "HardPatterns.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void Search(benchmark::State &state, const std::string &pattern, const std::string &text)
{
    TRegExpr re;
    re.SetModifierI(true);
    re.SetExpression(pattern);
    std::string outcome;
    for (auto _ : state) {
        try {
            outcome = re.Exec(text) ? "match at " + std::to_string(re.MatchPos(0)) : "none";
        } catch (const ERegExpr &e) {
            outcome = e.what();
        }
    }
    state.SetLabel(outcome);
}

const bool kRegistered = [] {
    for (const THardPattern &row : HardPatterns())
        benchmark::RegisterBenchmark(("Search/" + row.Name).c_str(), Search, row.Pattern, row.Text)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.05);
    return true;
}();

}  // namespace
