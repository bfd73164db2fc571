// THashedStringList: whole-entry membership ignoring letter case by the ANSI upper-case mapping.
// The index holds views of the entries and hashes and compares them upper-cased byte by byte,
// so a lookup allocates nothing.
#include <cstdint>

#include "ComFunc/AnsiCase.h"
#include "unOstrelle/WordList.h"

size_t THashedStringList::TUpperHash::operator()(std::string_view text) const
{
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : text) {
        hash ^= AnsiUpper(static_cast<unsigned char>(c));
        hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

bool THashedStringList::TUpperEqual::operator()(std::string_view a, std::string_view b) const
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AnsiUpper(static_cast<unsigned char>(a[i])) != AnsiUpper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void THashedStringList::Assign(TStringList entries)
{
    FIndex.clear();
    FIndexBuilt = false;
    FEntries = std::move(entries);
}

bool THashedStringList::Contains(std::string_view text) const
{
    if (!FIndexBuilt) {
        FIndex.reserve(FEntries.size());
        for (const std::string &entry : FEntries)
            FIndex.insert(entry);
        FIndexBuilt = true;
    }
    return FIndex.find(text) != FIndex.end();
}
