// Loads and checks the base-form table file, and answers word lookups by linear probing.
// Tested by mydll_table_test.cpp.
#include "MyDLL/BaseFormTable.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Reads the whole file at `path` with one read call for a regular file.
std::string ReadWholeFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowSystemError(path, errno);
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        ThrowSystemError(path, error);
    }
    std::string bytes(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            ThrowSystemError(path, error);
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

}  // namespace

TBaseFormTable TBaseFormTable::Load(const std::string &path)
{
    return FromBytes(ReadWholeFile(path), path);
}

TBaseFormTable TBaseFormTable::FromBytes(std::string bytes, const std::string &path)
{
    const auto damaged = [&] { return ETableError(TableMessage(path, "not a base-form table, or damaged")); };
    TTableHeader header{};
    if (bytes.size() < sizeof header)
        throw damaged();
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.Magic, kTableMagic, sizeof header.Magic) != 0 ||
        header.ByteOrder != kByteOrderProbe || header.SlotCount == 0 ||
        (header.SlotCount & (header.SlotCount - 1)) != 0 ||
        bytes.size() != sizeof header + std::uint64_t{header.SlotCount} * 4 + header.PoolSize)
        throw damaged();

    TBaseFormTable table;
    table.FBytes = std::move(bytes);
    table.FSlotCount = header.SlotCount;
    table.FPoolSize = header.PoolSize;
    std::uint32_t used = 0;
    for (std::uint32_t i = 0; i < table.FSlotCount; ++i) {
        const std::uint32_t offset = table.Slot(i);
        if (offset == kEmptySlot)
            continue;
        if (!table.RecordFits(offset))
            throw damaged();
        ++used;
    }
    // Probing stops at an empty slot, so a table without one would loop forever.
    if (used != header.RecordCount || used >= table.FSlotCount)
        throw damaged();
    table.FRecordCount = used;
    return table;
}

std::uint32_t TBaseFormTable::Slot(std::uint32_t index) const
{
    std::uint32_t value;
    std::memcpy(&value, FBytes.data() + sizeof(TTableHeader) + std::size_t{index} * 4, sizeof value);
    return value;
}

bool TBaseFormTable::RecordFits(std::uint32_t offset) const
{
    std::uint64_t at = offset;
    const auto counted = [&](std::size_t maxLength) {
        if (at >= FPoolSize)
            return false;
        const std::size_t length = Pool()[at];
        if (length > maxLength)
            return false;
        at += 1 + length;
        return at <= FPoolSize;
    };
    // Masks, flags, tag counts and the number of irregular base forms.
    constexpr std::size_t kFixedBytes = 2 + 2 * kPartOfSpeechCount + 1;
    if (!counted(kMaxWordLength) || at + kFixedBytes > FPoolSize)
        return false;
    const unsigned irregular = Pool()[at + kFixedBytes - 1];
    at += kFixedBytes;
    for (unsigned i = 0; i < irregular; ++i) {
        if (at >= FPoolSize || Pool()[at] >= kPartOfSpeechCount)
            return false;
        ++at;
        if (!counted(kMaxWordLength))
            return false;
    }
    return true;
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
    for (std::uint32_t slot = HashWord(word) & (FSlotCount - 1);; slot = (slot + 1) & (FSlotCount - 1)) {
        const std::uint32_t offset = Slot(slot);
        if (offset == kEmptySlot)
            return std::nullopt;
        const unsigned char *p = Pool() + offset;
        if (p[0] == word.size() && std::memcmp(p + 1, word.data(), word.size()) == 0)
            return EntryAt(offset);
    }
}

}  // namespace mydll
