// TProfileCollector: builds a TProfile from the marked sentences of a run, fed one at a time in
// record order. Words are one glossary word when they are equal by the lookup rule; the base form
// is asked for once per distinct new word, when the glossary is settled. A new word whose piece's number
// (TMarkedSentence::NewWordSlots) was met before is counted by that number alone; only the first
// of each number is looked up by its letters. Tested by tests/unProfile/ProfileCollectorTest.cpp.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "unOstrelle/OpenIndex.h"
#include "unOstrelle/unOstrelle.h"
#include "unProfile/ChunkedArray.h"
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
    /// Puts the lemmatiser's base form of each query's word (lower-cased in A to Z) into its Base,
    /// some hundred words at a time, on the thread that adds the sentences or settles; nothing
    /// asks it when empty.
    using TBaseFormsOf = std::function<void(std::span<TBaseFormQuery> queries)>;
    /// Base forms asked for one word at a time.
    static TBaseFormsOf EachBaseForm(std::function<std::string(std::string_view lowered)> baseFormOf);

    explicit TProfileCollector(TBaseFormsOf baseFormsOf = {}, TSentenceKeeping keeping = {});

    /// Starts the next input file of the run; the sentences added after it belong to it.
    void BeginFile(const std::string &path);
    /// Adds one marked sentence of the current file, `line` its line number from 1, read from a
    /// file in `encoding` (which decides how the file's text is shown).
    void AddSentence(int64_t line, const TMarkedSentence &sentence,
                     TTextEncoding encoding = TTextEncoding::Utf8);
    /// Sorts the glossary and gives its texts to the profile, which Finish then hands out. The base
    /// forms of its words are asked for a batch at a time as they are first met, and those of the
    /// last words here, so the lemmatiser must stay loaded until it returns. It may run on another thread once the
    /// last sentence is added; no sentence may be added after it.
    void Settle();
    /// The profile so far, its glossary sorted (settled first when it was not); the collector is
    /// left empty.
    TProfile Finish(TRunInfo run);

private:
    struct TShortKey;
    /// The sentence whose new words are being counted.
    struct TCountedSentence {
        int64_t Index;  // in the run, from 0
        int64_t Line;
        uint32_t File;
        std::string_view Text;
        const char *Kept = nullptr;  // its copy in the glossary's text, once a word first met in it needs it
        // Where the word last first met in it ends: the next one is looked for from there (its new
        // words are listed in their order); npos once one was not found, when no more are looked for.
        size_t WordsFrom = 0;
    };

    /// A new word whose count waits, so that the counts of some hundred words are fetched together.
    struct TPendingWord {
        int64_t Sentence;   // the index of its sentence in the run
        uint32_t File;      // of its sentence
        uint32_t Slot;      // its piece's number, while its glossary position is not looked up (else 0)
        uint32_t Position;  // its glossary position, once looked up
    };
    static constexpr size_t kPendingWords = 256;

    /// Finds the new words of `sentence` (it has some) in the glossary, adding those first met, and
    /// has them counted, in order.
    void CountWords(int64_t line, const TMarkedSentence &sentence);
    /// Counts the pending words, in order.
    void CountPending();
    /// Whether the piece numbered `slot` (not 0) is known to be a glossary word.
    bool SlotKnown(uint32_t slot) const
    {
        return slot < FSlotsKnown && (FSlotsSeen[slot / 64] >> (slot % 64) & 1) != 0;
    }
    /// The glossary position of `word`, added to the glossary when it is not there yet.
    uint32_t LookUp(std::string_view word, TCountedSentence &sentence);
    /// Adds `word`, with upper-case form `upper`, to the glossary, first met in `sentence`; its position.
    uint32_t AddGlossaryWord(std::string_view word, std::string_view upper, uint64_t hash,
                             TCountedSentence &sentence);
    /// Remembers that the piece numbered `slot` is the glossary word at `position`.
    void RememberSlot(uint32_t slot, uint32_t position);
    /// The upper-case form of the glossary word at `position`.
    std::string_view UpperOf(uint32_t position) const;
    void KeepWithinBudget();

    /// The upper-case form of a glossary word as its key keeps it: the form itself when it
    /// is short, zero-padded, so that two keys are compared and hashed as 32 bytes.
    struct TShortKey {
        static constexpr size_t kInline = 31;
        static constexpr uint8_t kLong = 0xFF;
        uint8_t Length = 0;  // of the form in Upper; kLong when it is longer (and Upper is empty)
        char Upper[kInline] = {};

        bool operator==(const TShortKey &other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
        /// The key of `word`, which is upper-cased into it when short.
        static TShortKey Of(std::string_view word);
        /// The index's hash of a word with this key and upper-case form `upper`.
        uint64_t Hash(std::string_view upper) const;
    };
    /// The counts of one glossary word, two words to a cache line: a word met again touches its
    /// piece's position and this half line only (its key is read only when it is looked up).
    struct alignas(32) TWordTally {
        int64_t Occurrences = 0;
        int64_t Sentences = 0;
        int64_t LastSentence = -1;  // the last sentence it was counted for
        uint32_t Files = 0;
        uint32_t LastFile = UINT32_MAX;  // the last file it was counted for
    };
    /// Where a glossary word stands in FMemory: its spelling and its upper-case form when that is
    /// too long for its key, back to back; and its first sentence.
    struct TWordOrigin {
        const char *Text;
        uint32_t Length;   // of the spelling and of the upper-case form
        uint32_t FirstAt;  // where the word stands in its first sentence
        const char *FirstSentence;
        uint32_t FirstSentenceLength;
        uint32_t FirstFile;
        int64_t FirstLine;

        bool HoldsUpper() const { return Length > TShortKey::kInline; }
        std::string_view Word() const { return {Text, Length}; }
        std::string_view Upper() const { return {Text + Length, HoldsUpper() ? Length : 0}; }
    };
    /// Asks the base forms of the glossary's words not yet asked, a batch at a time, as long as a
    /// whole batch is waiting (all of them when `all`), and keeps those that differ from the words.
    void AskBaseForms(bool all);

    TBaseFormsOf FBaseFormsOf;
    TSentenceKeeping FKeeping;
    TProfile FProfile;
    bool FSettled = false;  // FProfile holds the sorted glossary; the tables below are emptied
    // The glossary while it is collected: per word in the order first met, its counts and where
    // it stands, and the texts of the words and their first sentences. Settle gives the arena,
    // with the texts the glossary shows, to the profile.
    TByteArena FMemory;
    TChunkedArray<TWordTally> FTallies{FMemory};
    TChunkedArray<TShortKey> FKeys{FMemory};
    TChunkedArray<TWordOrigin> FOrigins{FMemory};
    // The index's hash of each word, for when it grows: read in one small table instead of
    // from every word's count line.
    TChunkedArray<uint64_t> FHashes{FMemory};
    TOpenIndex FIndex;  // glossary positions by HashBytes of their upper-case forms
    // The base forms of the words asked so far, by position (empty where it is the word itself);
    // their texts lie in FMemory. They are asked a batch at a time while the glossary grows, so
    // that settling it has only the last words left to ask.
    static constexpr size_t kBaseFormBatch = 256;
    TChunkedArray<std::string_view> FBases{FMemory};
    std::vector<TBaseFormQuery> FQueries;
    std::string FLowered;  // the lower-case forms of the words asked, side by side
    std::string FUpper;    // the word being counted, upper-cased when it is long
    // By piece number: whether the glossary word of that piece is known (one bit each, few enough
    // to stay in the cache), and its glossary position, read when its count is made.
    std::vector<uint64_t> FSlotsSeen;
    TLargeBlock FPositionsBySlot;
    size_t FSlotsKnown = 0;  // the numbers FSlotsSeen and FPositionsBySlot have room for
    std::vector<TPendingWord> FPending;
};
