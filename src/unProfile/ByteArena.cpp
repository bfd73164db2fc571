// Blocks of copied bytes. A block is not cleared when it is made: its pages are touched only as
// bytes are copied into them.
#include <algorithm>
#include <cstring>

#include "unProfile/ByteArena.h"

const char *TByteArena::Add(std::initializer_list<std::string_view> parts)
{
    size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    if (FBlocks.empty() || FUsed + size > FRoom) {
        FRoom = std::max(FBlockBytes, size);
        FBlocks.push_back(NewLargeBlock(FRoom));
        FBytes += FRoom;
        FUsed = 0;
    }
    char *const place = FBlocks.back().get() + FUsed;
    char *at = place;
    for (std::string_view part : parts) {
        if (!part.empty())
            std::memcpy(at, part.data(), part.size());
        at += part.size();
    }
    FUsed += size;
    return place;
}

void TByteArena::Clear()
{
    std::vector<TLargeBlock>().swap(FBlocks);
    FUsed = FRoom = FBytes = 0;
}
