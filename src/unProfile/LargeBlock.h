// Large blocks of memory for the profile's long-lived tables: a block of 2 MB or more is aligned
// to 2 MB and advised to the kernel as huge pages, so that filling it costs one page fault instead
// of 512 (where transparent huge pages are enabled, as "madvise" or "always"). TChunkedArray keeps
// its elements in such blocks, so that growing it copies nothing. Tested by
// tests/unProfile/ByteArenaTest.cpp.
#pragma once

#include <bit>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

inline constexpr size_t kLargeBlockBytes = size_t{2} << 20;

/// Gives a block back: a mapped one (Mapped bytes) to the kernel, a smaller one to the heap.
struct TReleaseBlock {
    size_t Mapped = 0;
    void operator()(char *block) const;
};
using TLargeBlock = std::unique_ptr<char[], TReleaseBlock>;

/// An uninitialised block of `bytes`. From kLargeBlockBytes on it is mapped from the kernel on its
/// own (not carved from the heap, whose pages may already be in use), aligned to and rounded up to
/// kLargeBlockBytes, and advised as huge pages.
TLargeBlock NewLargeBlock(size_t bytes);

/// Elements appended in blocks of kLargeBlockBytes that never move (a power of two of them each).
template <class T> class TChunkedArray {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= 64);
    static constexpr size_t kPerBlock = std::bit_floor(kLargeBlockBytes / sizeof(T));

public:
    T &operator[](size_t index) { return Block(index)[index % kPerBlock]; }
    const T &operator[](size_t index) const { return Block(index)[index % kPerBlock]; }
    size_t size() const { return FSize; }
    /// Appends a default-made element.
    T &emplace_back()
    {
        if (FSize % kPerBlock == 0)
            FBlocks.push_back(NewLargeBlock(kLargeBlockBytes));
        T *const element = ::new (&Block(FSize)[FSize % kPerBlock]) T();
        ++FSize;
        return *element;
    }
    void push_back(const T &element) { emplace_back() = element; }

private:
    T *Block(size_t index) const
    {
        return std::launder(reinterpret_cast<T *>(FBlocks[index / kPerBlock].get()));
    }

    std::vector<TLargeBlock> FBlocks;
    size_t FSize = 0;
};
