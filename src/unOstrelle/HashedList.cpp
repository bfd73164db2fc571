// THashedStringList: whole-entry membership ignoring letter case by the ANSI upper-case mapping.
// The entries are held as one text, each followed by a NUL; the index holds the offset of each
// distinct upper-cased entry once. A lookup allocates nothing.
#include <cstring>
#include <stdexcept>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/ByteHash.h"
#include "unOstrelle/WordList.h"

namespace {

const unsigned char *UpperTable()
{
    return AnsiUpperTable().data();
}

/// Whether the NUL-ended entry at `entry` equals `text`, which holds no NUL, once both are upper-cased.
bool EntryEquals(const char *entry, std::string_view text)
{
    const unsigned char *upper = UpperTable();
    size_t k = 0;
    // The entry's NUL differs from every byte of the text, so the loop stops at the entry's end.
    while (k < text.size() &&
           upper[static_cast<unsigned char>(entry[k])] == upper[static_cast<unsigned char>(text[k])])
        ++k;
    return k == text.size() && entry[k] == '\0';
}

}  // namespace

uint64_t UpperHash(std::string_view text)
{
    return HashMappedBytes(text, UpperTable());
}

bool UpperEqual(std::string_view a, std::string_view b)
{
    const unsigned char *upper = UpperTable();
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper[static_cast<unsigned char>(a[i])] != upper[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

void THashedStringList::Assign(const TStringList &entries)
{
    std::string text;
    for (const std::string &entry : entries) {
        text += entry;
        text += '\0';
    }
    FText = std::move(text);
    FCount = entries.size();
    Index();
}

void THashedStringList::AssignText(std::string text)
{
    // Each line is moved to its place in the same memory, followed by a NUL in place of its line
    // end: an entry never lies behind where it was read from.
    std::string_view rest = TextBeforeNul(text);
    size_t end = 0;
    size_t count = 0;
    for (std::string_view line; TakeLine(rest, line); ++count) {
        std::memmove(text.data() + end, line.data(), line.size());
        end += line.size();
        text[end++] = '\0';
    }
    text.resize(end);
    if (text.capacity() > end + end / 4 + 64)
        text.shrink_to_fit();
    FText = std::move(text);
    FCount = count;
    Index();
}

TStringList THashedStringList::Entries() const
{
    TStringList entries;
    entries.reserve(FCount);
    for (size_t at = 0; at < FText.size(); at += entries.back().size() + 1)
        entries.emplace_back(FText.data() + at);
    return entries;
}

void THashedStringList::Index()
{
    if (FText.size() >= TOpenIndex::kNone - 1)
        throw std::length_error("word list of 4 GB or more");
    FIndex.Reset(FText.size());
    auto hashAt = [this](uint32_t offset) { return UpperHash(FText.data() + offset); };
    for (size_t at = 0; at < FText.size();) {
        const std::string_view entry(FText.data() + at);
        const uint64_t hash = UpperHash(entry);
        auto sameEntry = [&](uint32_t offset) { return EntryEquals(FText.data() + offset, entry); };
        if (FIndex.Find(hash, sameEntry) == TOpenIndex::kNone)
            FIndex.Insert(hash, static_cast<uint32_t>(at), hashAt);
        at += entry.size() + 1;
    }
}

bool THashedStringList::Contains(std::string_view text) const
{
    // No entry holds a NUL; ruling it out here lets an entry's own NUL end the comparison.
    if (!text.empty() && std::memchr(text.data(), '\0', text.size()) != nullptr)
        return false;
    auto sameEntry = [&](uint32_t offset) { return EntryEquals(FText.data() + offset, text); };
    return FIndex.Find(UpperHash(text), sameEntry) != TOpenIndex::kNone;
}
