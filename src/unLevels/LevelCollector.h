// TLevelCollector: builds the level profile of a run from its sentences, fed one at a time in
// record order beside the profile's collector, through a TLevelIndex that works out the level of
// each distinct piece once. Tested by tests/unLevels/LevelRunTest.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "unLevels/LevelIndex.h"
#include "unLevels/LevelProfile.h"
#include "unOstrelle/TextEncoding.h"

struct TProfile;

class TLevelCollector {
public:
    explicit TLevelCollector(std::shared_ptr<TLevelIndex> index);

    /// Starts the next input file; the sentences added after it belong to it.
    void BeginFile();
    /// Adds one sentence of the current file, `line` its line number from 1.
    void AddSentence(int64_t line, std::string_view sentence, TTextEncoding encoding);
    /// The level profile of the run whose profile (its glossary settled) is `profile`; the index
    /// goes with it, its base forms let go. The collector is left empty.
    std::shared_ptr<const TLevelProfile> Finish(const TProfile &profile);

private:
    /// Keeps the counts of the types of the file that ends.
    void EndFile();

    std::shared_ptr<TLevelIndex> FIndex;
    TLevelProfile FProfile;
    uint32_t FFile = UINT32_MAX;  // the current file, once begun
    // By type: the last file it was met in (UINT32_MAX: none) and where its count in that file lies.
    std::vector<uint32_t> FTypeFile, FTypeSlot;
    std::vector<uint32_t> FFamilyFile;                  // by family: the last file it was met in
    std::vector<std::pair<uint32_t, int64_t>> FCounts;  // the current file's types and their counts
    std::vector<std::vector<std::pair<uint32_t, int64_t>>> FFileCounts;  // every ended file's
};
