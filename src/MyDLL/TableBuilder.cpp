// Serialises lemmas and irregular forms into the hashed table layout of TableFormat.h.
#include "MyDLL/TableBuilder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace mydll {

namespace {

bool Storable(const std::string &word)
{
    return !word.empty() && word.size() <= kMaxWordLength;
}

void AppendBytes(std::string &out, const void *data, std::size_t size)
{
    out.append(static_cast<const char *>(data), size);
}

void AppendCounted(std::string &out, const std::string &text)
{
    out.push_back(static_cast<char>(text.size()));
    out += text;
}

// Up to four records in five slots: a probe reads the records of only the slots whose tag matches, so the
// longer runs of used slots cost little, and the smaller index stays in the cache more (WordNet's 88,150
// words take 131,072 slots, 512 KB).
std::uint32_t SlotCountFor(std::size_t records)
{
    std::uint32_t slots = 16;
    while (slots < records + records / 4)
        slots *= 2;
    return slots;
}

}  // namespace

void TTableBuilder::AddLemma(const std::string &word, TPartOfSpeech pos)
{
    if (Storable(word))
        FEntries[word].LemmaMask |= LemmaBit(pos);
}

void TTableBuilder::AddIrregular(const std::string &word, const std::string &base, TPartOfSpeech pos)
{
    if (!Storable(word) || !Storable(base))
        return;
    if (base == word) {
        FEntries[word].ListsItselfMask |= LemmaBit(pos);
        return;
    }
    auto &bases = FEntries[word].Irregular;
    const std::pair<TPartOfSpeech, std::string> item(pos, base);
    if (std::find(bases.begin(), bases.end(), item) != bases.end() || bases.size() == 255)
        return;
    // Kept sorted by part of speech, in the order of adding within one part of speech.
    auto at = bases.begin();
    while (at != bases.end() && at->first <= pos)
        ++at;
    bases.insert(at, item);
}

void TTableBuilder::AddTagCount(const std::string &word, TPartOfSpeech pos, std::uint32_t count)
{
    if (!Storable(word))
        return;
    std::uint32_t &total = FEntries[word].TagCounts[static_cast<int>(pos)];
    total = count >= kMaxTagCount - total ? kMaxTagCount : total + count;
}

void TTableBuilder::AddFlags(const std::string &word, std::uint8_t flags)
{
    if (Storable(word))
        FEntries[word].Flags |= flags;
}

std::string TTableBuilder::Build() const
{
    // A word with a tag count but neither a lemma, an irregular form nor a function word's flag is of no
    // use to a lookup.
    std::size_t records = 0;
    const auto stored = [](const TEntry &entry) {
        return entry.LemmaMask != 0 || entry.ListsItselfMask != 0 || !entry.Irregular.empty() ||
            (entry.Flags & kFunctionWord) != 0;
    };
    for (const auto &item : FEntries)
        records += stored(item.second) ? 1 : 0;
    const std::uint32_t slotCount = SlotCountFor(records);
    // The words are placed in their slots first, so that their records can follow in slot order.
    std::vector<const std::pair<const std::string, TEntry> *> placed(slotCount, nullptr);
    for (const auto &item : FEntries) {
        if (!stored(item.second))
            continue;
        std::uint32_t slot = HashWord(item.first) & (slotCount - 1);
        while (placed[slot] != nullptr)
            slot = (slot + 1) & (slotCount - 1);
        placed[slot] = &item;
    }
    std::vector<std::uint32_t> slots(slotCount, kEmptySlot);
    std::string pool;
    const auto totalCount = [&](const std::string &word) {
        const auto found = FEntries.find(word);
        std::uint64_t total = 0;
        if (found != FEntries.end())
            for (const std::uint32_t count : found->second.TagCounts)
                total += count;
        return total;
    };
    for (std::uint32_t slot = 0; slot < slotCount; ++slot) {
        if (placed[slot] == nullptr)
            continue;
        const auto &[word, entry] = *placed[slot];
        // Within one part of speech a base form in use comes before one never used (soles: sole before sol),
        // otherwise the list's order holds (leaves: leaf before leave).
        auto irregular = entry.Irregular;
        std::stable_sort(irregular.begin(), irregular.end(), [&](const auto &a, const auto &b) {
            return a.first != b.first ? a.first < b.first
                                      : totalCount(a.second) > 0 && totalCount(b.second) == 0;
        });
        slots[slot] = WordTag(HashWord(word)) | static_cast<std::uint32_t>(pool.size());
        AppendCounted(pool, word);
        pool.push_back(static_cast<char>(entry.LemmaMask | entry.ListsItselfMask << 4));
        pool.push_back(static_cast<char>(entry.Flags));
        for (const std::uint32_t count : entry.TagCounts) {
            const auto stored16 = static_cast<std::uint16_t>(count);
            AppendBytes(pool, &stored16, sizeof stored16);
        }
        pool.push_back(static_cast<char>(irregular.size()));
        for (const auto &[pos, base] : irregular) {
            pool.push_back(static_cast<char>(pos));
            AppendCounted(pool, base);
        }
    }
    if (pool.size() > kMaxPoolSize)
        throw std::length_error("base-form table too large");

    TTableHeader header{};
    std::memcpy(header.Magic, kTableMagic, sizeof header.Magic);
    header.ByteOrder = kByteOrderProbe;
    header.SlotCount = slotCount;
    header.PoolSize = static_cast<std::uint32_t>(pool.size());
    header.RecordCount = static_cast<std::uint32_t>(records);

    std::string out;
    AppendBytes(out, &header, sizeof header);
    AppendBytes(out, slots.data(), slots.size() * sizeof(std::uint32_t));
    out += pool;
    return out;
}

}  // namespace mydll
