// Blocks of copied bytes. A block is not cleared when it is made, but its pages are backed at once
// (one call instead of a page fault for each page as bytes are copied into them).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "unProfile/ByteArena.h"

char *TByteArena::Allocate(size_t size, size_t alignment)
{
    size_t at = FBlocks.empty() ? 0 : AlignedOffset(FUsed, alignment);
    if (FBlocks.empty() || at + size > FRoom) {
        // A new block is aligned to 64 (a mapped one to far more, a heap one at least to 16).
        FRoom = std::max(FBlockBytes, size + alignment);
        FBlocks.push_back(NewLargeBlock(FRoom));
        PopulateForWriting(FBlocks.back().get(), FRoom);
        FBytes += FRoom;
        FUsed = 0;
        at = AlignedOffset(0, alignment);
    }
    FUsed = at + size;
    return FBlocks.back().get() + at;
}

size_t TByteArena::AlignedOffset(size_t offset, size_t alignment) const
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(FBlocks.back().get());
    return static_cast<size_t>(((start + offset + alignment - 1) & ~uintptr_t{alignment - 1}) - start);
}

const char *TByteArena::Add(std::initializer_list<std::string_view> parts)
{
    size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    char *const place = Allocate(size);
    char *at = place;
    for (std::string_view part : parts) {
        if (!part.empty())
            std::memcpy(at, part.data(), part.size());
        at += part.size();
    }
    return place;
}

void TByteArena::Clear()
{
    std::vector<TLargeBlock>().swap(FBlocks);
    FUsed = FRoom = FBytes = 0;
}
