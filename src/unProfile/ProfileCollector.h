// TProfileCollector: builds a TProfile from the marked sentences of a run, fed one at a time in
// record order. Words are one glossary word when they are equal by the lookup rule; the lemmatiser
// is asked once per distinct new word. Tested by tests/unProfile/ProfileCollectorTest.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "unOstrelle/OpenIndex.h"
#include "unOstrelle/unOstrelle.h"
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
    /// Counts the new words held back so far, asking the lemmatiser about those first met: call it
    /// while the lemmatiser's table is loaded (Finish counts what is still held).
    void Flush() { CountHeldWords(); }
    /// The profile so far, its glossary sorted; the collector is left empty.
    TProfile Finish(TRunInfo run);

private:
    /// A sentence whose new words wait to be counted, its text in FHeldText.
    struct THeldSentence {
        int64_t Index;  // in the run, from 0
        int64_t Line;
        uint32_t File;
        uint32_t Begin, Length;
    };
    /// A new word waiting to be counted, its text in FHeldText.
    struct THeldWord {
        uint64_t Hash;      // UpperHash of the word
        uint32_t Sentence;  // in FHeldSentences
        uint32_t Begin, Length;
    };
    /// New words are counted some hundreds at a time, so that their lookups overlap in memory.
    static constexpr size_t kHeldWords = 256;

    /// Holds the new words of `sentence` (it has some) to be counted.
    void HoldWords(int64_t line, const TSentInfo &sentence);
    /// Counts the held words in the glossary, in order.
    void CountHeldWords();
    void AddWord(std::string_view word, uint64_t hash, const THeldSentence &sentence);
    void KeepWithinBudget();

    /// The counts of one glossary word, with the word itself when it is short, in one cache line:
    /// a word met again touches its index slot and this line only.
    struct alignas(64) TWordTally {
        static constexpr size_t kInline = 31;
        static constexpr uint8_t kLong = 0xFF;
        int64_t Occurrences = 0;
        int64_t Sentences = 0;
        int64_t LastSentence = -1;  // the last sentence it was counted for
        uint32_t Files = 0;
        uint32_t LastFile = UINT32_MAX;  // the last file it was counted for
        uint8_t Length = 0;              // of the word in Inline; kLong when it is longer
        char Inline[kInline];
    };
    /// Whether glossary word `position` equals `word` by the lookup rule.
    bool SameWord(uint32_t position, std::string_view word) const;

    TBaseFormOf FBaseFormOf;
    TSentenceKeeping FKeeping;
    TProfile FProfile;
    std::vector<TWordTally> FTallies;  // per glossary word, in the order first met
    std::vector<uint64_t> FHashes;     // UpperHash of each glossary word, for growing the index
    TOpenIndex FIndex;                 // glossary positions by UpperHash of their words
    std::string FLowered;              // the word being added, lower-cased for the lemmatiser
    std::vector<THeldSentence> FHeldSentences;
    std::vector<THeldWord> FHeldWords;
    std::string FHeldText;
};
