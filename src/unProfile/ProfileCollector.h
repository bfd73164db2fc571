// TProfileCollector: builds a TProfile from the marked sentences of a run, fed one at a time in
// record order. Words are one glossary word when they are equal by the lookup rule; the lemmatiser
// is asked once per distinct new word, when it is first met. Tested by tests/unProfile/ProfileCollectorTest.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "unOstrelle/OpenIndex.h"
#include "unOstrelle/unOstrelle.h"
#include "unProfile/LargeBlock.h"
#include "unProfile/Profile.h"

/// Which sentences a profile keeps besides its figures.
struct TSentenceKeeping {
    /// The most sentences with exactly one new word that are kept (the rest are counted only).
    size_t MaxReadable = SIZE_MAX;
    /// Whether the sentences with 0, 2 or 3+ new words are kept too.
    bool KeepOthers = false;
    /// The most bytes the kept sentences may take. Past it the sentences with 0, then 3+, then 2 new
    /// words are let go, and last the readable ones stop being kept.
    size_t BudgetBytes = SIZE_MAX;
};

class TProfileCollector {
public:
    /// The lemmatiser's base form of a word lower-cased in A to Z; nothing asks it when empty.
    using TBaseFormOf = std::function<std::string(std::string_view lowered)>;

    explicit TProfileCollector(TBaseFormOf baseFormOf = {}, TSentenceKeeping keeping = {});

    /// Starts the next input file of the run; the sentences added after it belong to it.
    void BeginFile(const std::string &path);
    /// Adds one marked sentence of the current file, `line` its line number from 1, read from a
    /// file in `encoding` (which decides how the file's text is shown).
    void AddSentence(int64_t line, const TSentInfo &sentence, TTextEncoding encoding = TTextEncoding::Utf8);
    /// The profile so far, its glossary sorted; the collector is left empty.
    TProfile Finish(TRunInfo run);

private:
    /// Counts each new word of `sentence` (it has some) in the glossary.
    void CountNewWords(int64_t line, const TSentInfo &sentence);
    /// Adds `word`, with upper-case form `upper`, to the glossary: first met in `sentence` at
    /// `line`, whose copy in the glossary's text is `kept` (made here when still null). Its position.
    uint32_t AddGlossaryWord(std::string_view word, std::string_view upper, uint64_t hash, int64_t line,
                             const TSentInfo &sentence, const char *&kept);
    void KeepWithinBudget();

    /// The counts of one glossary word, with its upper-case form when it is short, in one cache
    /// line: a word met again touches its index slot and this line only.
    struct alignas(64) TWordTally {
        static constexpr size_t kInline = 31;
        static constexpr uint8_t kLong = 0xFF;
        int64_t Occurrences = 0;
        int64_t Sentences = 0;
        int64_t LastSentence = -1;  // the last sentence it was counted for
        uint32_t Files = 0;
        uint32_t LastFile = UINT32_MAX;  // the last file it was counted for
        uint8_t Length = 0;              // of the word in Upper; kLong when it is longer
        char Upper[kInline];
    };
    /// Where a glossary word stands in FProfile.GlossaryText: its spelling, its upper-case form
    /// and its base form back to back; and its first sentence.
    struct TWordOrigin {
        const char *Text;
        uint32_t Length;      // of the spelling and of the upper-case form
        uint32_t BaseLength;  // 0 without a base form of its own
        const char *FirstSentence;
        uint32_t FirstSentenceLength;
        uint32_t FirstFile;
        int64_t FirstLine;

        std::string_view Word() const { return {Text, Length}; }
        std::string_view Upper() const { return {Text + Length, Length}; }
        std::string_view BaseForm() const { return {Text + 2 * size_t{Length}, BaseLength}; }
    };
    /// Whether glossary word `position` has the upper-case form `upper` (is the same word by the
    /// lookup rule).
    bool SameWord(uint32_t position, std::string_view upper) const;

    TBaseFormOf FBaseFormOf;
    TSentenceKeeping FKeeping;
    TProfile FProfile;
    // Per glossary word, in the order first met.
    TChunkedArray<TWordTally> FTallies;
    TChunkedArray<TWordOrigin> FOrigins;
    TOpenIndex FIndex;     // glossary positions by HashBytes of their upper-case forms
    std::string FUpper;    // the word being counted, upper-cased
    std::string FLowered;  // the word being added, lower-cased for the lemmatiser
};
