// Large blocks of memory for long-lived tables and buffers (the engine's result records and
// shared piece memo, the profile's arena): a block of 2 MB or more is aligned to 2 MB and advised
// to the kernel as huge pages, so that filling it costs one page fault instead of 512 (where
// transparent huge pages are enabled, as "madvise" or "always").
// Tested by tests/unProfile/ByteArenaTest.cpp and tests/unOstrelle/RecordListTest.cpp.
#pragma once

#include <cstddef>
#include <memory>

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
/// NewLargeBlock of a block whose bytes are all zero. A mapped block, and a heap block large enough
/// for the heap to map it on its own, is left untouched until it is written.
TLargeBlock NewZeroedLargeBlock(size_t bytes);
/// Gives back a block that NewLargeBlock(bytes) made and whose TLargeBlock let go of it.
void FreeLargeBlock(char *block, size_t bytes);
/// Asks the kernel to back the whole pages of `bytes` bytes at `at`, about to be written, at once:
/// one call instead of a page fault for each page. Only advice: where it is not understood, the
/// pages come one fault at a time as before.
void PopulateForWriting(void *at, size_t bytes);

/// The allocator of a container that may grow large: its elements lie in a block that
/// NewLargeBlock makes, so that from kLargeBlockBytes on they are in huge pages.
template <class T> struct TLargeBlockAllocator {
    using value_type = T;

    TLargeBlockAllocator() = default;
    template <class U> TLargeBlockAllocator(const TLargeBlockAllocator<U> &) { }

    T *allocate(size_t count) { return reinterpret_cast<T *>(NewLargeBlock(count * sizeof(T)).release()); }
    void deallocate(T *elements, size_t count)
    {
        FreeLargeBlock(reinterpret_cast<char *>(elements), count * sizeof(T));
    }
    template <class U> bool operator==(const TLargeBlockAllocator<U> &) const { return true; }
};
