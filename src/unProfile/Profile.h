// The vocabulary profile of a marking run: per-file and run figures (coverage, sentences by number
// of new words), the glossary of new words and the sentences kept for reading. Filled one marked
// sentence at a time by TProfileCollector; the report writers and the window only read it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "unOstrelle/ProtectedFiles.h"
#include "unProfile/ByteArena.h"
#include "unProfile/Excerpt.h"
#include "ComFunc/LargeBlock.h"
#include "unProfile/SentenceStore.h"
#include "unWordNet/DefinitionTable.h"

/// Sentences by number of new words: 0, 1, 2, 3 or more.
inline constexpr size_t kNewCountClasses = 4;
/// The class of a sentence with `newWordCount` new words: 0, 1, 2 or 3 (for 3 or more).
inline size_t NewCountClass(int64_t newWordCount)
{
    return newWordCount >= 3 ? 3 : newWordCount <= 0 ? 0 : static_cast<size_t>(newWordCount);
}
/// "0", "1", "2", "3+".
const char *NewCountClassName(size_t newCountClass);

/// The figures of one input file or of the whole run.
struct TProfileCounts {
    int64_t Sentences = 0;     // records
    int64_t RunningWords = 0;  // the sum of SenLen
    int64_t NewTokens = 0;     // the sum of NewWordCount
    int64_t DistinctNew = 0;   // distinct new words, by the lookup rule
    std::array<int64_t, kNewCountClasses> ByNewCount{};
};

/// (running words - new-word tokens) / running words, as a fraction; nothing without running words.
std::optional<double> Coverage(const TProfileCounts &counts);
/// Coverage as a percentage with one decimal ("97.5%"), or "–" without running words.
std::string CoverageText(const TProfileCounts &counts);

struct TFileProfile {
    std::string Path;  // as given to the run
    std::string Name;  // the name part of Path
    TProfileCounts Counts;
    bool Utf8 = true;  // the run read the file as UTF-8 (else its text is shown as Windows-1252)
};

/// One word of the glossary; its texts are held by the profile's GlossaryText.
struct TGlossaryEntry {
    std::string_view Word;      // the spelling first met
    std::string_view BaseForm;  // the lemmatiser's base form when it differs from the word; else empty
    int64_t Occurrences = 0;
    int64_t Sentences = 0;   // sentences it occurs in
    int64_t Files = 0;       // files it occurs in
    uint32_t FirstFile = 0;  // index into TProfile::Files
    uint32_t FirstAt = 0;    // where the word stands in FirstSentence (its start when not found there)
    int64_t FirstLine = 0;   // line number of the first sentence in its file
    std::string_view FirstSentence;
    /// The most characters of FirstSentence shown with the word (ExcerptLength).
    uint32_t FirstShown = kLongestShownSentence;
};

/// What a run was: shown at the head of the report.
struct TRunInfo {
    std::string Date;          // when the run ended, "YYYY-MM-DD HH:MM"
    std::string WordListPath;  // the base word list as given
    int64_t WordListSize = 0;  // its entries
    std::string Seconds;       // the seconds of the closing message
};

struct TLevelProfile;

/// A finished profile.
struct TProfile {
    TRunInfo Run;
    std::vector<TFileProfile> Files;
    TProfileCounts Total;
    /// By occurrences (most first), then by word; a large glossary lies in huge pages.
    std::vector<TGlossaryEntry, TLargeBlockAllocator<TGlossaryEntry>> Glossary;
    /// The words, base forms and first sentences that Glossary shows (a moved profile keeps them).
    TByteArena GlossaryText;
    /// The sentences kept, one store per class of NewCountClass, each in record order.
    std::array<TSentenceStore, kNewCountClasses> Kept;
    /// The files the run read, which the report and the glossary may not replace.
    TProtectedFiles Protected;
    /// When the profile was asked for definitions (AddDefinitions): each glossary row's, in the
    /// rows' order, views into DefinitionTable; else empty.
    std::vector<std::optional<TDefinition>> Definitions;
    std::shared_ptr<const TDefinitionTable> DefinitionTable;
    /// Whether the glossary counts word families (GroupByFamily): each row's Word is a family's
    /// headword and its BaseForm the members met, the first met first, joined by ", ".
    bool Families = false;
    /// The level profile, when the run was graded by a level set (unLevels/LevelProfile.h).
    std::shared_ptr<const TLevelProfile> Levels;

    /// The definition of glossary row `row`, when the profile holds definitions and WordNet one.
    const TDefinition *DefinitionOf(size_t row) const
    {
        return row < Definitions.size() && Definitions[row] ? &*Definitions[row] : nullptr;
    }
    /// The word that row `row`'s first sentence holds: the row's word, or the family member met first.
    std::string_view FirstWordOf(size_t row) const;
    /// Whether the text of `file` is shown as UTF-8 (else as Windows-1252).
    bool Utf8(uint32_t file) const { return file < Files.size() && Files[file].Utf8; }
};
