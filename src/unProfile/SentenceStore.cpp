// Kept sentences in blocks; a sentence larger than a block gets a block of its own.
#include <algorithm>
#include <cstring>
#include <limits>

#include "unProfile/SentenceStore.h"

namespace {

constexpr size_t kBlockSize = 1 << 20;

uint32_t Saturated(int64_t value)
{
    return value <= 0 ? 0 : value >= UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
}

}  // namespace

void TSentenceStore::Add(uint32_t file, int64_t line, std::string_view sentence, std::string_view newWords)
{
    if (FDropped) {
        ++FLeftOut;
        return;
    }
    const size_t size = sentence.size() + newWords.size();
    if (FBlocks.empty() || FUsed + size > FBlockSizes.back()) {
        const size_t blockSize = std::max(kBlockSize, size);
        FBlocks.push_back(std::make_unique<char[]>(blockSize));
        FBlockSizes.push_back(blockSize);
        FUsed = 0;
    }
    char *place = FBlocks.back().get() + FUsed;
    std::memcpy(place, sentence.data(), sentence.size());
    std::memcpy(place + sentence.size(), newWords.data(), newWords.size());
    FEntries.push_back(TEntry{(static_cast<uint64_t>(FBlocks.size() - 1) << 32) | FUsed, file,
                              Saturated(line), static_cast<uint32_t>(sentence.size()),
                              static_cast<uint32_t>(newWords.size())});
    FUsed += size;
}

void TSentenceStore::Drop()
{
    FLeftOut += static_cast<int64_t>(FEntries.size());
    FDropped = true;
    std::vector<TEntry>().swap(FEntries);
    std::vector<std::unique_ptr<char[]>>().swap(FBlocks);
    std::vector<size_t>().swap(FBlockSizes);
    FUsed = 0;
}

TKeptSentence TSentenceStore::At(size_t index) const
{
    const TEntry &entry = FEntries[index];
    const char *place = FBlocks[entry.Place >> 32].get() + (entry.Place & 0xFFFFFFFFu);
    return TKeptSentence{entry.File, entry.Line, std::string_view(place, entry.Length),
                         std::string_view(place + entry.Length, entry.WordsLength)};
}

std::pair<size_t, size_t> TSentenceStore::RangeOf(uint32_t file) const
{
    auto first = std::lower_bound(FEntries.begin(), FEntries.end(), file,
                                  [](const TEntry &entry, uint32_t f) { return entry.File < f; });
    auto last = std::upper_bound(first, FEntries.end(), file,
                                 [](uint32_t f, const TEntry &entry) { return f < entry.File; });
    return {static_cast<size_t>(first - FEntries.begin()), static_cast<size_t>(last - FEntries.begin())};
}

size_t TSentenceStore::Bytes() const
{
    size_t bytes = FEntries.capacity() * sizeof(TEntry);
    for (size_t size : FBlockSizes)
        bytes += size;
    return bytes;
}
