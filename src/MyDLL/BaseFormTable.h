// The base-form table in memory: its file mapped, checked once, then probed by word.
#ifndef MYDLL_BASEFORMTABLE_H
#define MYDLL_BASEFORMTABLE_H

#include "MyDLL/TableBytes.h"
#include "MyDLL/TableFormat.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mydll {

// A table file that cannot be opened, read or trusted; what() names the file and the reason.
class ETableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One word of the table. Views point into the table and live as long as it does.
struct TTableEntry {
    std::string_view Word;
    std::uint8_t LemmaMask = 0;  // LemmaBit(pos) set for every part of speech the word is a lemma of
    // LemmaBit(pos) set where the exception list of `pos` names the word itself.
    std::uint8_t ListsItselfMask = 0;
    std::uint8_t Flags = 0;  // TWordFlag bits
    // Per part of speech, the sense-tag count summed over the word's senses of that part of speech.
    std::uint16_t TagCounts[kPartOfSpeechCount] = {};
    // Per part of speech, the preferred irregular base form; empty when that exception list has none.
    std::string_view Irregular[kPartOfSpeechCount];

    bool Has(TWordFlag flag) const { return (Flags & flag) != 0; }
    std::uint16_t TagCount(TPartOfSpeech pos) const { return TagCounts[static_cast<int>(pos)]; }
    // The word's tag count over all its parts of speech.
    std::uint32_t TotalTagCount() const
    {
        return 0u + TagCounts[0] + TagCounts[1] + TagCounts[2] + TagCounts[3];
    }
};

class TBaseFormTable {
public:
    // Maps (or, if it is no regular file, reads) and checks the table file at `path`; throws ETableError naming
    // the path.
    static TBaseFormTable Load(const std::string &path);
    // Checks `bytes` as table-file contents; `path` only names the source in errors.
    static TBaseFormTable FromBytes(std::string bytes, const std::string &path);

    // The entry of `word`, or nothing if the table does not hold it. Never allocates.
    std::optional<TTableEntry> Find(std::string_view word) const;
    // Number of words the table holds.
    std::uint32_t Size() const { return FRecordCount; }

private:
    TBaseFormTable() = default;
    static TBaseFormTable Checked(TTableBytes bytes, const std::string &path);
    std::uint32_t Slot(std::uint32_t index) const;
    TTableEntry EntryAt(std::uint32_t offset) const;

    TTableBytes FBytes;
    // Start of the record pool inside FBytes (computed, so a moved table stays valid).
    const unsigned char *Pool() const
    {
        return FBytes.Data() + sizeof(TTableHeader) + std::size_t{FSlotCount} * 4;
    }
    std::uint32_t FPoolSize = 0;
    std::uint32_t FSlotCount = 0;
    std::uint32_t FRecordCount = 0;
};

}  // namespace mydll

#endif
