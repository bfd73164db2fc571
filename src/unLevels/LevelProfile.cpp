// The level profile's figures.
#include <algorithm>

#include "unLevels/LevelProfile.h"
#include "unProfile/Profile.h"

int64_t TLevelTable::RunningWords() const
{
    int64_t words = 0;
    // Every class row is summed, the ignored, not checked and off-list ones included.
    for (int64_t tokens : Tokens)
        words += tokens;
    return words;
}

std::optional<double> TLevelTable::CumulativeCoverage(size_t level) const
{
    const int64_t all = RunningWords();
    if (all <= 0 || Tokens.size() < 3)
        return std::nullopt;
    // The last three rows are ignored, not checked and off-list. With Tokens {50,30,5,10,5},
    // levels is 2; level 0 gives (5+10+50)/100 = 0.65 and level 1 gives 0.95.
    const size_t levels = Tokens.size() - 3;
    // The ignored and not checked words, as the marking counts them: known.
    int64_t known = Tokens[levels] + Tokens[levels + 1];
    // A level past the last one stops at the last level.
    for (size_t l = 0; l <= level && l < levels; ++l)
        known += Tokens[l];
    return static_cast<double>(known) / static_cast<double>(all);
}

std::string TLevelProfile::ClassName(uint16_t wordClass) const
{
    const TLevelClasses classes = Classes();
    if (wordClass < classes.Levels)
        return Names[wordClass];
    if (wordClass == classes.Ignored())
        return "ignored";
    if (wordClass == classes.NotChecked())
        return "not checked";
    // Any class past NotChecked, including one out of range, is named off-list.
    return "off-list";
}

std::vector<double> CoverageIfLearnt(const TProfile &profile)
{
    std::vector<double> coverage;
    coverage.reserve(profile.Glossary.size());
    const int64_t all = profile.Total.RunningWords;
    // Coverage starts from the words already known and grows by each row's occurrences in glossary
    // order. Without running words, each row gets 0.0.
    int64_t known = all - profile.Total.NewTokens;
    for (const TGlossaryEntry &entry : profile.Glossary) {
        known += entry.Occurrences;
        coverage.push_back(all > 0 ? static_cast<double>(known) / static_cast<double>(all) : 0.0);
    }
    return coverage;
}

TCoverageMarks RunCoverageMarks(const TProfile &profile)
{
    std::vector<std::pair<size_t, int64_t>> rowCounts;
    rowCounts.reserve(profile.Glossary.size());
    for (size_t row = 0; row < profile.Glossary.size(); ++row)
        rowCounts.emplace_back(row, profile.Glossary[row].Occurrences);
    return MarksOf(profile.Total.RunningWords, profile.Total.RunningWords - profile.Total.NewTokens,
                   rowCounts);
}

std::string CoverageIfLearntText(int64_t known, int64_t all)
{
    // In tenths of a percent, by whole numbers (a row of the glossary each).
    const int64_t tenths = all > 0 ? std::clamp<int64_t>(known, 0, all) * 1000 / all : 0;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

TCoverageMarks MarksOf(int64_t runningWords, int64_t knownAtStart,
                       const std::vector<std::pair<size_t, int64_t>> &rowCounts)
{
    TCoverageMarks marks;
    marks.fill(-1);
    if (runningWords <= 0)
        return marks;
    const auto reached = [&](int64_t known, double target) {
        // Compared in whole words: known / runningWords >= target.
        return static_cast<double>(known) >= target * static_cast<double>(runningWords) - 1e-9;
    };
    for (size_t t = 0; t < kCoverageTargets.size(); ++t) {
        int64_t known = knownAtStart;
        if (reached(known, kCoverageTargets[t])) {
            marks[t] = 0;
            continue;
        }
        for (const auto &[row, count] : rowCounts) {
            known += count;
            if (reached(known, kCoverageTargets[t])) {
                // The mark is the row index plus one, the number of rows learnt from the top. A
                // target never reached keeps -1.
                marks[t] = static_cast<int64_t>(row) + 1;
                break;
            }
        }
    }
    return marks;
}
