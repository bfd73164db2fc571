// The level profile of a run: for every file and for the run, the running words, types and
// families at each level of the set and those ignored, not checked and off every list; the level
// of each glossary word; how many glossary words it takes to reach 95% and 98% coverage; and the
// first sentences of the run with the level of each word. Made by TLevelCollector; the report
// writers and the window only read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "unLevels/LevelIndex.h"

/// The coverage targets marked in the glossary: reading with support and unassisted reading.
inline constexpr std::array<double, 2> kCoverageTargets = {0.95, 0.98};
/// The most sentences of a run that the level profile shows in colour.
inline constexpr size_t kLevelTextSentences = 2000;

/// One row per class (TLevelClasses): running words, types and families.
struct TLevelTable {
    std::vector<int64_t> Tokens, Types, Families;

    explicit TLevelTable(size_t classes = 0) : Tokens(classes), Types(classes), Families(classes) { }
    /// All running words.
    int64_t RunningWords() const;
    /// The share of the running words at level `level` and the easier ones, the ignored and not
    /// checked words counted as known; nothing without running words.
    std::optional<double> CumulativeCoverage(size_t level) const;
};

/// A sentence shown in colour.
struct TLevelSentence {
    uint32_t File = 0;
    int64_t Line = 0;
    std::string Text;
    std::vector<TLevelSpan> Spans;  // its words at a level or off-list
};

/// How many glossary words (from the top) it takes to reach each of kCoverageTargets: 0 when it
/// is reached already, -1 without running words.
using TCoverageMarks = std::array<int64_t, kCoverageTargets.size()>;

struct TLevelProfile {
    std::vector<std::string> Names;  // of the levels, easiest first
    std::vector<bool> FamilyLists;   // by level: read from a family list
    std::vector<TLevelTable> Files;  // as TProfile::Files
    TLevelTable Total;
    std::vector<uint16_t> GlossaryClasses;  // by glossary row: its level, or off-list
    std::vector<TCoverageMarks> FileMarks;  // as TProfile::Files
    TCoverageMarks RunMarks{};
    std::vector<TLevelSentence> Text;  // the first sentences of the run
    int64_t TextLeftOut = 0;           // the sentences after them
    std::shared_ptr<const TLevelIndex> Index;

    TLevelClasses Classes() const { return TLevelClasses{Names.size()}; }
    /// "1k" for a level, "ignored", "not checked" or "off-list".
    std::string ClassName(uint16_t wordClass) const;
    /// The class of a word met in the run, or of `word` as the lists have it (a cleaned word).
    uint16_t ClassOfWord(std::string_view word) const { return Index->ClassOf(word); }
    /// The name of the class of `word`: its level, or "off-list" and so on.
    std::string LevelOfWord(std::string_view word) const { return ClassName(ClassOfWord(word)); }
};

/// The fraction of the run's running words known once the glossary words down to each row are
/// learnt, by glossary row (see TProfile).
struct TProfile;
std::vector<double> CoverageIfLearnt(const TProfile &profile);
/// How many glossary words, from the top, it takes for the run to reach each coverage target.
TCoverageMarks RunCoverageMarks(const TProfile &profile);
/// The coverage of `known` words of `all` (more than 0) as a percentage with one decimal, rounded
/// down so that a target shows as reached only once it is: "94.9%".
std::string CoverageIfLearntText(int64_t known, int64_t all);
/// The glossary words it takes for `knownAtStart` known words of `runningWords` to reach each
/// target, when learning the word of each glossary row adds its count: `rowCounts` holds (row,
/// count) by row, the rows of no count left out.
TCoverageMarks MarksOf(int64_t runningWords, int64_t knownAtStart,
                       const std::vector<std::pair<size_t, int64_t>> &rowCounts);
