// Loads and checks the base-form table file, and answers word lookups by linear probing.
// Tested by mydll_table_test.cpp.
#include "MyDLL/BaseFormTable.h"

#include <cstring>

namespace mydll {

namespace {

std::string TableMessage(const std::string &path, const std::string &reason)
{
    return "cannot read base-form table \"" + path + "\": " + reason;
}

[[noreturn]] void ThrowSystemError(const std::string &path, int error)
{
    throw ETableError(TableMessage(path, std::strerror(error)));
}

/// The pool offset just past the whole record that starts at `offset` of `pool` (`poolSize`
/// bytes); 0 if no whole record starts there. Reads the pool through local pointers only, as it
/// runs over every record of the table when it is loaded.
std::uint64_t RecordEnd(const unsigned char *pool, std::uint64_t poolSize, std::uint64_t offset)
{
    std::uint64_t at = offset;
    const auto counted = [&] {
        if (at >= poolSize)
            return false;
        const std::size_t length = pool[at];
        if (length > kMaxWordLength)
            return false;
        at += 1 + length;
        return at <= poolSize;
    };
    // Masks, flags, tag counts and the number of irregular base forms.
    constexpr std::size_t kFixedBytes = 2 + 2 * kPartOfSpeechCount + 1;
    if (!counted() || at + kFixedBytes > poolSize)
        return 0;
    const unsigned irregular = pool[at + kFixedBytes - 1];
    at += kFixedBytes;
    for (unsigned i = 0; i < irregular; ++i) {
        if (at >= poolSize || pool[at] >= kPartOfSpeechCount)
            return 0;
        ++at;
        if (!counted())
            return 0;
    }
    return at;
}

}  // namespace

TBaseFormTable TBaseFormTable::Load(const std::string &path)
{
    int error = 0;
    std::optional<TTableBytes> bytes = TTableBytes::FromFile(path, error);
    if (!bytes)
        ThrowSystemError(path, error);
    return Checked(std::move(*bytes), path);
}

TBaseFormTable TBaseFormTable::FromBytes(std::string bytes, const std::string &path)
{
    return Checked(TTableBytes(std::move(bytes)), path);
}

TBaseFormTable TBaseFormTable::Checked(TTableBytes bytes, const std::string &path)
{
    const auto damaged = [&] { return ETableError(TableMessage(path, "not a base-form table, or damaged")); };
    TTableHeader header{};
    if (bytes.Size() < sizeof header)
        throw damaged();
    std::memcpy(&header, bytes.Data(), sizeof header);
    if (std::memcmp(header.Magic, kTableMagic, sizeof header.Magic) != 0 ||
        header.ByteOrder != kByteOrderProbe || header.SlotCount == 0 ||
        (header.SlotCount & (header.SlotCount - 1)) != 0 ||
        bytes.Size() != sizeof header + std::uint64_t{header.SlotCount} * 4 + header.PoolSize)
        throw damaged();

    TBaseFormTable table;
    table.FBytes = std::move(bytes);
    table.FSlotCount = header.SlotCount;
    table.FPoolSize = header.PoolSize;
    // Every used slot points at the record that follows the one of the used slot before it, the first at the
    // pool's start, and the last record ends with the pool: one pass over the slots and the pool, in file order.
    const unsigned char *const slots = table.FBytes.Data() + sizeof(TTableHeader);
    const unsigned char *const pool = table.Pool();
    std::uint32_t used = 0;
    std::uint64_t next = 0;
    for (std::uint32_t i = 0; i < table.FSlotCount; ++i) {
        std::uint32_t slot;
        std::memcpy(&slot, slots + std::size_t{i} * 4, sizeof slot);
        if (slot == kEmptySlot)
            continue;
        if ((slot & kOffsetMask) != next || (next = RecordEnd(pool, table.FPoolSize, next)) == 0)
            throw damaged();
        ++used;
    }
    // Probing stops at an empty slot, so a table without one would loop forever.
    if (next != table.FPoolSize || used != header.RecordCount || used >= table.FSlotCount)
        throw damaged();
    table.FRecordCount = used;
    return table;
}

std::uint32_t TBaseFormTable::Slot(std::uint32_t index) const
{
    std::uint32_t value;
    std::memcpy(&value, FBytes.Data() + sizeof(TTableHeader) + std::size_t{index} * 4, sizeof value);
    return value;
}

TTableEntry TBaseFormTable::EntryAt(std::uint32_t offset) const
{
    const unsigned char *p = Pool() + offset;
    TTableEntry entry;
    entry.Word = std::string_view(reinterpret_cast<const char *>(p + 1), p[0]);
    p += 1 + p[0];
    entry.LemmaMask = p[0] & 0x0F;
    entry.ListsItselfMask = p[0] >> 4;
    entry.Flags = p[1];
    std::memcpy(entry.TagCounts, p + 2, sizeof entry.TagCounts);
    const unsigned count = p[2 + sizeof entry.TagCounts];
    p += 3 + sizeof entry.TagCounts;
    for (unsigned i = 0; i < count; ++i) {
        std::string_view &slot = entry.Irregular[p[0]];
        if (slot.empty())
            slot = std::string_view(reinterpret_cast<const char *>(p + 2), p[1]);
        p += 2 + p[1];
    }
    return entry;
}

std::optional<TTableEntry> TBaseFormTable::Find(std::string_view word) const
{
    if (FSlotCount == 0 || word.empty() || word.size() > kMaxWordLength)
        return std::nullopt;
    const std::uint64_t hash = HashWord(word);
    const std::uint32_t tag = WordTag(hash);
    for (std::uint32_t at = hash & (FSlotCount - 1);; at = (at + 1) & (FSlotCount - 1)) {
        const std::uint32_t slot = Slot(at);
        if (slot == kEmptySlot)
            return std::nullopt;
        if ((slot & ~kOffsetMask) != tag)
            continue;
        const std::uint32_t offset = slot & kOffsetMask;
        const unsigned char *p = Pool() + offset;
        if (p[0] == word.size() && std::memcmp(p + 1, word.data(), word.size()) == 0)
            return EntryAt(offset);
    }
}

}  // namespace mydll
