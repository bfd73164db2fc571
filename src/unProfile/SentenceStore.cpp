// Kept sentences: their bytes in an arena, their entries in record order.
#include <algorithm>

#include "unProfile/SentenceStore.h"

namespace {

uint32_t Saturated(int64_t value)
{
    // Clamps into the uint32_t range: -5 gives 0, 5000000000 gives UINT32_MAX, 42 stays 42.
    return value <= 0 ? 0 : value >= UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
}

}  // namespace

void TSentenceStore::Add(uint32_t file, int64_t line, std::string_view sentence, std::string_view newWords)
{
    // Once dropped, the store only counts; nothing is allocated again.
    if (FDropped) {
        ++FLeftOut;
        return;
    }
    // At reads the new words at Place + Length, so it relies on the arena placing the two views
    // back to back. The two lengths are cast without clamping.
    FEntries.push_back(TEntry{FText.Add({sentence, newWords}), file, Saturated(line),
                              static_cast<uint32_t>(sentence.size()),
                              static_cast<uint32_t>(newWords.size())});
}

void TSentenceStore::Drop()
{
    FLeftOut += static_cast<int64_t>(FEntries.size());
    FDropped = true;
    // Swapping with an empty vector gives up its capacity, which clear would keep, so Bytes falls
    // accordingly.
    std::vector<TEntry>().swap(FEntries);
    FText.Clear();
}

TKeptSentence TSentenceStore::At(size_t index) const
{
    const TEntry &entry = FEntries[index];
    return TKeptSentence{entry.File, entry.Line, std::string_view(entry.Place, entry.Length),
                         std::string_view(entry.Place + entry.Length, entry.WordsLength)};
}

std::pair<size_t, size_t> TSentenceStore::RangeOf(uint32_t file) const
{
    // The binary searches need FEntries sorted by File, which holds when files are added in rising
    // order. A file without sentences gives an empty range at the point where it would stand.
    auto first = std::lower_bound(FEntries.begin(), FEntries.end(), file,
                                  [](const TEntry &entry, uint32_t f) { return entry.File < f; });
    auto last = std::upper_bound(first, FEntries.end(), file,
                                 [](uint32_t f, const TEntry &entry) { return f < entry.File; });
    return {static_cast<size_t>(first - FEntries.begin()), static_cast<size_t>(last - FEntries.begin())};
}

size_t TSentenceStore::Bytes() const
{
    // Capacity is counted, not size, since that is the memory actually held.
    return FEntries.capacity() * sizeof(TEntry) + FText.Bytes();
}
