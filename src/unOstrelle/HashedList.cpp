// THashedStringList: whole-entry membership ignoring letter case by the ANSI upper-case mapping.
// The index holds positions of the entries, hashed and compared upper-cased byte by byte, so a
// lookup allocates nothing.
#include <array>
#include <cstdint>

#include "ComFunc/AnsiCase.h"
#include "unOstrelle/WordList.h"

namespace {

/// AnsiUpper of every byte, looked up once: the index hashes and compares byte by byte.
const std::array<unsigned char, 256> kUpper = [] {
    std::array<unsigned char, 256> upper{};
    for (int c = 0; c < 256; ++c)
        upper[static_cast<size_t>(c)] = AnsiUpper(static_cast<unsigned char>(c));
    return upper;
}();

inline unsigned char Upper(char c)
{
    return kUpper[static_cast<unsigned char>(c)];
}

}  // namespace

uint64_t UpperHash(std::string_view text)
{
    uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= Upper(c);
        hash *= 1099511628211ull;
    }
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 32);
}

bool UpperEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

void THashedStringList::Assign(TStringList entries)
{
    FEntries = std::move(entries);
    FIndexBuilt = false;
}

bool THashedStringList::Contains(std::string_view text) const
{
    if (!FIndexBuilt) {
        FIndex.Reset(FEntries.size());
        for (size_t i = 0; i < FEntries.size(); ++i)
            FIndex.Insert(UpperHash(FEntries[i]), static_cast<uint32_t>(i));
        FIndexBuilt = true;
    }
    auto sameText = [&](uint32_t position) { return UpperEqual(FEntries[position], text); };
    return FIndex.Find(UpperHash(text), sameText) != TOpenIndex::kNone;
}
