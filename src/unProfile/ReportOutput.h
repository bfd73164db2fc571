// TReportOutput: the bytes of a report gathered in one buffer, handed to the report's sink each
// time they fill a piece, so that a report of any size is written through the same few hundred
// KB of memory. Used by the HTML and CSV writers.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "ComFunc/LargeBlock.h"
#include "unProfile/ProfileReport.h"

/// The most bytes of a number that WriteNumber writes: a sign and 19 digits.
inline constexpr size_t kMostNumberBytes = 20;

/// Writes `number` in decimal at `at` (room for kMostNumberBytes); where it ends. Most counts of a
/// report are single digits.
inline char *WriteNumber(char *at, int64_t number)
{
    if (number >= 0 && number < 10) {
        *at = static_cast<char>('0' + number);
        return at + 1;
    }
    return std::to_chars(at, at + kMostNumberBytes, number).ptr;
}

class TReportOutput {
public:
    static constexpr size_t kPieceBytes = 256 << 10;

    explicit TReportOutput(const TReportSink &sink) : FSink(sink) { Grow(kPieceBytes + 4096); }

    /// Where to write up to `bytes` more bytes; Wrote then says where the written bytes end.
    char *Room(size_t bytes)
    {
        if (FCapacity - FSize < bytes)
            Grow(FSize + bytes);
        return FBuffer.get() + FSize;
    }
    /// Takes the bytes written at Room up to `end`.
    void Wrote(const char *end) { FSize = static_cast<size_t>(end - FBuffer.get()); }
    void Append(std::string_view text)
    {
        char *at = Room(text.size());
        std::memcpy(at, text.data(), text.size());
        Wrote(at + text.size());
    }
    void AppendNumber(int64_t number) { Wrote(WriteNumber(Room(kMostNumberBytes), number)); }
    /// Hands the gathered bytes on once they fill a piece; called at the end of each row. False
    /// once the sink has refused a piece: the writer stops there, formatting no more rows.
    [[nodiscard]] bool EndRow()
    {
        if (FSize >= kPieceBytes)
            Pass();
        return FTaken;
    }
    /// Hands on what is left; whether the sink took every piece.
    bool End()
    {
        Pass();
        return FTaken;
    }

private:
    void Grow(size_t least)
    {
        const size_t capacity = std::max(least, 2 * FCapacity);
        std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(capacity);
        PopulateForWriting(buffer.get(), capacity);  // one call instead of a page fault for each page
        if (FSize > 0)
            std::memcpy(buffer.get(), FBuffer.get(), FSize);
        FBuffer = std::move(buffer);
        FCapacity = capacity;
    }
    void Pass()
    {
        if (FTaken && FSize > 0)
            FTaken = FSink(std::string_view(FBuffer.get(), FSize));
        FSize = 0;
    }

    const TReportSink &FSink;
    std::unique_ptr<char[]> FBuffer;
    size_t FSize = 0;
    size_t FCapacity = 0;
    bool FTaken = true;
};

/// How many glossary rows ahead of the one being written their texts are fetched.
inline constexpr size_t kGlossaryRowsAhead = 16;

/// Starts fetching into the processor's cache the texts of glossary row `row` (when there is
/// one): the glossary is sorted by occurrences, so its texts lie scattered over memory in the
/// order the words were first met, and a row waiting for each of them would wait on memory.
/// (Inlined always: a function of nothing but prefetches counts as one without effects, and its
/// calls would be dropped.)
[[gnu::always_inline]] inline void PrefetchGlossaryText(const TProfile &profile, size_t row)
{
    if (row >= profile.Glossary.size())
        return;
    const TGlossaryEntry &entry = profile.Glossary[row];
    __builtin_prefetch(entry.Word.data());
    for (size_t at = 0; at < entry.FirstSentence.size() && at < 256; at += 64)
        __builtin_prefetch(entry.FirstSentence.data() + at);
}

/// The report that `write` gives, as one string.
inline std::string WholeReport(const TProfile &profile, TReportWriter write)
{
    std::string whole;
    write(profile, [&whole](std::string_view bytes) {
        whole += bytes;
        return true;
    });
    return whole;
}
