// TKeyedTable: a read-only table of byte strings by key, as the build writes the WordNet tables of
// the worksheet (definitions, word families): a header, an open-addressing hash index of 32-bit
// record offsets, and a pool of records, mapped from its file and checked once when loaded.
// Tested by tests/unWordNet/KeyedTableTest.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "MyDLL/TableBytes.h"

/// A table file that cannot be opened, read or trusted; what() names the file and the reason.
class EKeyedTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The first bytes of a table file: eight bytes that name its kind and version.
using TTableMagic = char[8];

/// The file starts with this header, then SlotCount 32-bit slots, then PoolSize bytes of records.
/// A slot is kEmptyKeyedSlot or the pool offset of a record; the records lie in the pool in the order
/// of their slots, one after another. A record is [u8 n][n key bytes][u32 m][m payload bytes], in host
/// byte order (a table made on a host of the other byte order is refused).
struct TKeyedTableHeader {
    char Magic[8];
    uint32_t ByteOrder;
    uint32_t SlotCount;  // a power of two, above the number of records
    uint32_t PoolSize;
    uint32_t RecordCount;
};
static_assert(sizeof(TKeyedTableHeader) == 24);
inline constexpr uint32_t kEmptyKeyedSlot = 0xFFFFFFFFu;
inline constexpr size_t kMaxKeyLength = 255;

/// Appends `value` to `out` as `bytes` (1, 2 or 4) bytes in host byte order (for payloads).
void AppendUnsigned(std::string &out, uint32_t value, size_t bytes);
/// The unsigned number of `bytes` (1, 2 or 4) bytes at `at` in host byte order.
uint32_t ReadUnsigned(const unsigned char *at, size_t bytes);

class TKeyedTable {
public:
    /// Maps (or reads) and checks the file at `path`, whose first bytes must be `magic`; `what` names
    /// the kind of table in errors ("definition table"). Throws EKeyedTableError.
    static TKeyedTable Load(const std::string &path, const TTableMagic &magic, const std::string &what);
    /// Checks `bytes` as the contents of such a file; `path` only names them in errors.
    static TKeyedTable FromBytes(std::string bytes, const std::string &path, const TTableMagic &magic,
                                 const std::string &what);

    /// The payload stored under `key`, a view into the table; nothing when the table lacks the key.
    std::optional<std::string_view> Find(std::string_view key) const;
    /// Calls `visit(payload)` for every record in file order while it returns true; whether it always did.
    template <class TVisit> bool EveryPayload(TVisit visit) const
    {
        const unsigned char *at = Pool();
        for (uint32_t i = 0; i < FRecordCount; ++i) {
            at += 1 + at[0];
            const uint32_t size = ReadUnsigned(at, 4);
            if (!visit(std::string_view(reinterpret_cast<const char *>(at + 4), size)))
                return false;
            at += 4 + size;
        }
        return true;
    }
    /// The number of records.
    uint32_t Size() const { return FRecordCount; }
    /// The size of the table's bytes.
    size_t Bytes() const { return FBytes.Size(); }

private:
    TKeyedTable() = default;
    static TKeyedTable Checked(mydll::TTableBytes bytes, const std::string &path, const TTableMagic &magic,
                               const std::string &what);
    const unsigned char *Pool() const
    {
        return FBytes.Data() + sizeof(TKeyedTableHeader) + size_t{FSlotCount} * 4;
    }

    mydll::TTableBytes FBytes;
    uint32_t FSlotCount = 0;
    uint32_t FRecordCount = 0;
};

/// Gathers records and writes the bytes of a table file (for the generators and the tests).
class TKeyedTableBuilder {
public:
    /// Stores `payload` under `key`, replacing what was stored under it; a key that is empty or longer
    /// than kMaxKeyLength is ignored.
    void Set(const std::string &key, std::string payload);
    /// The payload stored under `key` so far, or nothing.
    const std::string *Get(const std::string &key) const;
    /// The bytes of a table file of everything set, with `magic` in its header.
    std::string Build(const TTableMagic &magic) const;

private:
    std::map<std::string, std::string> FRecords;
};
