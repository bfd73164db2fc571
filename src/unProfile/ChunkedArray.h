// TChunkedArray: elements appended in chunks of about 64 KB taken from a TByteArena, so that
// growing it copies nothing and its elements never move, and so that the tables and texts that
// share the arena fill its blocks together. The arena must outlive the array; the elements are
// freed with the arena. Tested by tests/unProfile/ByteArenaTest.cpp.
#pragma once

#include <bit>
#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

#include "unProfile/ByteArena.h"

template <class T> class TChunkedArray {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= 64);
    static constexpr size_t kPerChunk = std::bit_floor((size_t{64} << 10) / sizeof(T));

public:
    explicit TChunkedArray(TByteArena &arena) : FArena(&arena) { }

    T &operator[](size_t index) { return FChunks[index / kPerChunk][index % kPerChunk]; }
    const T &operator[](size_t index) const { return FChunks[index / kPerChunk][index % kPerChunk]; }
    size_t size() const { return FSize; }
    /// Appends a default-made element.
    T &emplace_back()
    {
        if (FSize % kPerChunk == 0)
            FChunks.push_back(reinterpret_cast<T *>(FArena->Allocate(kPerChunk * sizeof(T), alignof(T))));
        T *const element = ::new (&FChunks.back()[FSize % kPerChunk]) T();
        ++FSize;
        return *element;
    }
    void push_back(const T &element) { emplace_back() = element; }

private:
    TByteArena *FArena;
    std::vector<T *> FChunks;
    size_t FSize = 0;
};
