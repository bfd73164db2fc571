// TSentenceStore: marked sentences kept back to back in a byte arena, each with its new words, its
// file and its line, in the order they were added (so the sentences of one file stand together).
// It can be emptied for good to give its memory back; it then counts what it left out.
// Tested by tests/unProfile/ProfileCollectorTest.cpp, on its own and through the collector.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "unProfile/ByteArena.h"

struct TKeptSentence {
    uint32_t File = 0;  // index of its input file in the run
    int64_t Line = 0;   // its line number in that file, from 1
    std::string_view Sentence;
    std::string_view NewWords;  // its new words joined by "|"
};

class TSentenceStore {
public:
    /// Keeps one sentence, unless the store was dropped: then only counts it as left out.
    void Add(uint32_t file, int64_t line, std::string_view sentence, std::string_view newWords);
    /// Counts one sentence as left out without keeping it.
    void LeaveOut() { ++FLeftOut; }
    /// Frees every sentence kept; from now on every sentence counts as left out.
    void Drop();

    size_t Size() const { return FEntries.size(); }
    TKeptSentence At(size_t index) const;
    /// The positions [first, last) of the sentences of `file`.
    std::pair<size_t, size_t> RangeOf(uint32_t file) const;
    /// Sentences not kept: those left out, those held when the store was dropped and every one added since.
    int64_t LeftOut() const { return FLeftOut; }
    bool Dropped() const { return FDropped; }
    /// Bytes of memory held.
    size_t Bytes() const;

private:
    struct TEntry {
        const char *Place;  // in FText
        uint32_t File;
        uint32_t Line;  // saturates at UINT32_MAX
        uint32_t Length;
        uint32_t WordsLength;  // the new words follow the sentence's bytes
    };
    std::vector<TEntry> FEntries;
    TByteArena FText{size_t{1} << 20};  // blocks of 1 MB, which the window's budget counts
    int64_t FLeftOut = 0;
    bool FDropped = false;
};
