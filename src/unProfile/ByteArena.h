// TByteArena: bytes copied back to back into large blocks that never move, so that a view of
// them stays valid (also when the arena itself is moved) until the arena is emptied. Many short
// texts cost one allocation per block instead of one each; blocks of 2 MB are made as huge pages
// (see ComFunc/LargeBlock.h). Tables may take room in it too (TChunkedArray), so that several tables and
// texts fill the same blocks instead of each leaving its own block part empty.
// Tested by tests/unProfile/ByteArenaTest.cpp.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ComFunc/LargeBlock.h"

class TByteArena {
public:
    explicit TByteArena(size_t blockBytes = kLargeBlockBytes) : FBlockBytes(blockBytes) { }

    /// Copies `parts` back to back; where the first byte went. A copy larger than a block gets a
    /// block of its own.
    const char *Add(std::initializer_list<std::string_view> parts);
    /// Copies `bytes`; the copy.
    std::string_view Add(std::string_view bytes) { return {Add({bytes}), bytes.size()}; }
    /// Room for `size` bytes aligned to `alignment` (a power of two up to 64), not cleared.
    char *Allocate(size_t size, size_t alignment = 1);
    /// Frees every block.
    void Clear();
    /// Bytes of memory held.
    size_t Bytes() const { return FBytes; }

private:
    /// `offset` in the last block moved up to the next address aligned to `alignment`.
    size_t AlignedOffset(size_t offset, size_t alignment) const;

    size_t FBlockBytes;
    std::vector<TLargeBlock> FBlocks;
    size_t FUsed = 0;  // bytes used in the last block
    size_t FRoom = 0;  // bytes in the last block
    size_t FBytes = 0;
};
