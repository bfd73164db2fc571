// TRecordList: the engine's result records, held back to back in large blocks of memory, each
// followed by CR LF as it will be written, so that holding a record costs no allocation of its
// own and writing them all is a few large writes. Tested by tests/unOstrelle/RecordListTest.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "unOstrelle/WordList.h"

class TRecordList {
public:
    TRecordList() = default;
    ~TRecordList();
    TRecordList(const TRecordList &) = delete;
    TRecordList &operator=(const TRecordList &) = delete;

    /// Appends one record made of `parts` one after the other.
    void Append(std::initializer_list<std::string_view> parts);
    /// Appends a copy of the records `begin` to `end` (not included) of `other`, in order.
    void AppendRange(const TRecordList &other, size_t begin, size_t end);
    /// The number of records held.
    size_t Size() const { return FPlaces.size(); }
    bool Empty() const { return FPlaces.empty(); }
    /// Record `index` without its line end; valid until the list changes.
    std::string_view operator[](size_t index) const;
    /// Puts "N.", TAB in front of every record, N counting from 1.
    void Number();
    /// Drops every record; the first block is kept for the records to come.
    void Clear();
    /// Writes every record followed by CR LF to the open descriptor `fd`; false when not every byte was written.
    bool Write(int fd) const;
    /// The records as a string list.
    TStringList ToStringList() const;

private:
    struct TBlock {
        char *Data;
        size_t Capacity;
        size_t Used;
    };
    // A record's place: its block in the top bits, its offset in the block in the low kOffsetBits.
    static constexpr unsigned kOffsetBits = 40;

    /// Room for `size` more bytes at the end of the last block, starting a new block when needed.
    char *Reserve(size_t size);
    /// Moves the records of `other` to this list, which must be empty, and empties `other`.
    void TakeFrom(TRecordList &other);
    /// A block of at least `atLeast` bytes, none used.
    static TBlock NewBlock(size_t atLeast);
    static void FreeBlock(const TBlock &block);
    size_t Begin(size_t index) const { return FPlaces[index] & ((uint64_t{1} << kOffsetBits) - 1); }
    size_t BlockOf(size_t index) const { return FPlaces[index] >> kOffsetBits; }

    std::vector<TBlock> FBlocks;
    std::vector<uint64_t> FPlaces;  // where each record starts
    size_t FLast = 0;               // the block being filled
};
