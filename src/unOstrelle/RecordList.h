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
    /// Records are held in blocks of `blockBytes` bytes (a larger record gets a block of its own);
    /// blocks of kLargeBlockBytes (ComFunc/LargeBlock.h) or more lie in huge pages.
    explicit TRecordList(size_t blockBytes = kDefaultBlockBytes) : FBlockBytes(blockBytes) { }
    static constexpr size_t kDefaultBlockBytes = size_t{4} << 20;
    ~TRecordList();
    TRecordList(const TRecordList &) = delete;
    TRecordList &operator=(const TRecordList &) = delete;

    /// Appends one record made of `parts` one after the other.
    void Append(std::initializer_list<std::string_view> parts);
    /// Appends the records of `other` in order and empties `other`. A list holding half a block or
    /// more gives its blocks over whole; the records of a smaller one are copied, a block at a time.
    void TakeAll(TRecordList &other);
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
    /// Writes every record as Number() and Write() would, numbered from `firstNumber`, without
    /// changing the list; false when not every byte was written.
    bool WriteNumbered(int fd, size_t firstNumber) const;
    /// The records as a string list.
    TStringList ToStringList() const;

private:
    struct TBlock {
        char *Data;
        size_t Capacity;
        size_t Used;
        bool Large;  // made by NewLargeBlock; else mapped in plain pages
    };
    // A record's place: its block in the top bits, its offset in the block in the low kOffsetBits.
    static constexpr unsigned kOffsetBits = 40;

    /// Room for `size` more bytes at the end of the last block, starting a new block when needed.
    char *Reserve(size_t size);
    /// Moves the records of `other` to this list, which must be empty, and empties `other`.
    void TakeFrom(TRecordList &other);
    /// Copies the records of `other` behind those held, the records of each of its blocks at once.
    void CopyFrom(const TRecordList &other);
    /// The bytes of records held.
    size_t UsedBytes() const;
    /// A block of at least `atLeast` bytes, none used.
    TBlock NewBlock(size_t atLeast) const;
    static void FreeBlock(const TBlock &block);
    size_t Begin(size_t index) const { return FPlaces[index] & ((uint64_t{1} << kOffsetBits) - 1); }
    size_t BlockOf(size_t index) const { return FPlaces[index] >> kOffsetBits; }

    size_t FBlockBytes;
    std::vector<TBlock> FBlocks;
    std::vector<uint64_t> FPlaces;  // where each record starts
    size_t FLast = 0;               // the block being filled
};
