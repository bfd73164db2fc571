// Loading, checking and probing a keyed table, and writing one.
#include "unWordNet/KeyedTable.h"

#include <cstring>
#include <vector>

#include "ComFunc/ByteHash.h"

namespace {

// Written in host order by Build; a host of the other byte order reads it back as 0x04030201, and
// Checked refuses the file.
inline constexpr uint32_t kByteOrderProbe = 0x01020304u;

std::string TableMessage(const std::string &what, const std::string &path, const std::string &reason)
{
    // Gives messages such as: cannot read family table "x.bin": reason.
    return "cannot read " + what + " \"" + path + "\": " + reason;
}

/// The pool offset just past the whole record at `offset`, or 0 when no whole record starts there.
uint64_t RecordEnd(const unsigned char *pool, uint64_t poolSize, uint64_t offset)
{
    // The record layout is [u8 n][n key bytes][u32 m][m payload bytes]. A key "cat" at offset 0
    // with a 5-byte payload gives at = 4, needs 8 bytes in the pool, and ends at 8 + 5 = 13. 0 can
    // mark failure because no whole record ends at 0.
    if (offset >= poolSize)
        return 0;
    uint64_t at = offset + 1 + pool[offset];
    // Checks that the length field lies inside the pool before reading it.
    if (at + 4 > poolSize)
        return 0;
    // uint64_t keeps a huge payload length from wrapping past poolSize.
    at += 4 + uint64_t{ReadUnsigned(pool + at, 4)};
    return at <= poolSize ? at : 0;
}

}  // namespace

void AppendUnsigned(std::string &out, uint32_t value, size_t bytes)
{
    // One byte keeps only the low 8 bits of `value`; any size other than 1 or 2 writes 4 bytes.
    if (bytes == 1) {
        out.push_back(static_cast<char>(value));
    } else if (bytes == 2) {
        const auto narrow = static_cast<uint16_t>(value);
        out.append(reinterpret_cast<const char *>(&narrow), 2);
    } else {
        out.append(reinterpret_cast<const char *>(&value), 4);
    }
}

uint32_t ReadUnsigned(const unsigned char *at, size_t bytes)
{
    if (bytes == 1)
        return at[0];
    if (bytes == 2) {
        uint16_t narrow;
        // memcpy reads the bytes without alignment needs, since payload fields lie at any offset
        // in the pool.
        std::memcpy(&narrow, at, 2);
        return narrow;
    }
    uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

TKeyedTable TKeyedTable::Load(const std::string &path, const TTableMagic &magic, const std::string &what)
{
    int error = 0;
    std::optional<mydll::TTableBytes> bytes = mydll::TTableBytes::FromFile(path, error);
    if (!bytes)
        throw EKeyedTableError(TableMessage(what, path, std::strerror(error)));
    return Checked(std::move(*bytes), path, magic, what);
}

TKeyedTable TKeyedTable::FromBytes(std::string bytes, const std::string &path, const TTableMagic &magic,
                                   const std::string &what)
{
    return Checked(mydll::TTableBytes(std::move(bytes)), path, magic, what);
}

TKeyedTable TKeyedTable::Checked(mydll::TTableBytes bytes, const std::string &path, const TTableMagic &magic,
                                 const std::string &what)
{
    const auto damaged = [&] {
        return EKeyedTableError(TableMessage(what, path, "not such a table, or damaged"));
    };
    TKeyedTableHeader header{};
    if (bytes.Size() < sizeof header)
        throw damaged();
    std::memcpy(&header, bytes.Data(), sizeof header);
    // The header must carry the expected magic and byte-order probe, and a slot count that is a
    // nonzero power of two (16 & 15 is 0, 12 & 11 is 8). The file size must match exactly: 16
    // slots and a 40-byte pool need 24 + 64 + 40 = 128 bytes.
    if (std::memcmp(header.Magic, magic, sizeof header.Magic) != 0 || header.ByteOrder != kByteOrderProbe ||
        header.SlotCount == 0 || (header.SlotCount & (header.SlotCount - 1)) != 0 ||
        bytes.Size() != sizeof header + uint64_t{header.SlotCount} * 4 + header.PoolSize)
        throw damaged();
    TKeyedTable table;
    table.FBytes = std::move(bytes);
    table.FSlotCount = header.SlotCount;
    // Every used slot points at the record after that of the used slot before it, and the last record
    // ends the pool: one pass in file order proves every probe stays inside the table.
    const unsigned char *const slots = table.FBytes.Data() + sizeof header;
    const unsigned char *const pool = table.Pool();
    uint32_t used = 0;
    uint64_t next = 0;
    // Slots are read in file order. Each used slot must hold `next`, the end of the record before
    // it, so records can neither overlap nor leave gaps.
    for (uint32_t i = 0; i < header.SlotCount; ++i) {
        const uint32_t slot = ReadUnsigned(slots + size_t{i} * 4, 4);
        if (slot == kEmptyKeyedSlot)
            continue;
        // When the slot is wrong, the short-circuit throws before RecordEnd runs.
        if (slot != next || (next = RecordEnd(pool, header.PoolSize, next)) == 0)
            throw damaged();
        ++used;
    }
    // next must end the pool exactly, leaving no trailing bytes. Requiring fewer records than
    // slots leaves at least one empty slot, which is what stops Find's probe loop for a missing
    // key.
    if (next != header.PoolSize || used != header.RecordCount || used >= header.SlotCount)
        throw damaged();
    table.FRecordCount = used;
    return table;
}

std::optional<std::string_view> TKeyedTable::Find(std::string_view key) const
{
    // Empty keys and keys over kMaxKeyLength are never stored (see Set), so they are answered
    // without probing.
    if (FSlotCount == 0 || key.empty() || key.size() > kMaxKeyLength)
        return std::nullopt;
    const unsigned char *const slots = FBytes.Data() + sizeof(TKeyedTableHeader);
    // Linear probing from the hash masked to the slot count, which works because that count is a
    // power of two. A hash of 37 in 16 slots starts at 5, then tries 6, 7 and so on, going from 15
    // back to 0.
    for (uint32_t at = HashBytes(key) & (FSlotCount - 1);; at = (at + 1) & (FSlotCount - 1)) {
        const uint32_t slot = ReadUnsigned(slots + size_t{at} * 4, 4);
        if (slot == kEmptyKeyedSlot)
            return std::nullopt;
        const unsigned char *record = Pool() + slot;
        // A record matches only when both its length byte and its key bytes equal `key`; any other
        // record means probing the next slot.
        if (record[0] != key.size() || std::memcmp(record + 1, key.data(), key.size()) != 0)
            continue;
        const unsigned char *payload = record + 1 + key.size();
        return std::string_view(reinterpret_cast<const char *>(payload + 4), ReadUnsigned(payload, 4));
    }
}

void TKeyedTableBuilder::Set(const std::string &key, std::string payload)
{
    // An over-long key is dropped here, since its length must fit the record's one length byte.
    if (!key.empty() && key.size() <= kMaxKeyLength)
        FRecords[key] = std::move(payload);
}

const std::string *TKeyedTableBuilder::Get(const std::string &key) const
{
    const auto found = FRecords.find(key);
    return found == FRecords.end() ? nullptr : &found->second;
}

std::string TKeyedTableBuilder::Build(const TTableMagic &magic) const
{
    // Three records in four slots at most.
    uint32_t slotCount = 16;
    // Starting at 16, the count doubles until it reaches records + records / 3. 12 records need 16
    // slots and 13 need 32. Slots always outnumber records, which keeps the empty slot Checked
    // demands.
    while (slotCount < FRecords.size() + FRecords.size() / 3)
        slotCount *= 2;
    std::vector<const std::pair<const std::string, std::string> *> placed(slotCount, nullptr);
    for (const auto &record : FRecords) {
        // This must use the same hash and mask as Find, or stored keys would not be found.
        uint32_t slot = HashBytes(record.first) & (slotCount - 1);
        while (placed[slot] != nullptr)
            slot = (slot + 1) & (slotCount - 1);
        placed[slot] = &record;
    }
    std::string slots, pool;
    // Records go into the pool in slot order, the one order Checked accepts.
    for (const auto *record : placed) {
        if (record == nullptr) {
            AppendUnsigned(slots, kEmptyKeyedSlot, 4);
            continue;
        }
        AppendUnsigned(slots, static_cast<uint32_t>(pool.size()), 4);
        pool.push_back(static_cast<char>(record->first.size()));
        pool += record->first;
        AppendUnsigned(pool, static_cast<uint32_t>(record->second.size()), 4);
        pool += record->second;
    }
    // Keeping offsets below kEmptyKeyedSlot means no record offset can be mistaken for an empty
    // slot, and the pool size fits the header's 32-bit field.
    if (pool.size() >= kEmptyKeyedSlot)
        throw std::length_error("keyed table too large");
    TKeyedTableHeader header{};
    std::memcpy(header.Magic, magic, sizeof header.Magic);
    header.ByteOrder = kByteOrderProbe;
    header.SlotCount = slotCount;
    header.PoolSize = static_cast<uint32_t>(pool.size());
    header.RecordCount = static_cast<uint32_t>(FRecords.size());
    // The header's 24 bytes are copied raw, in host byte order, as Checked reads them.
    std::string out(reinterpret_cast<const char *>(&header), sizeof header);
    return out + slots + pool;
}
