// Large blocks mapped on their own and advised as huge pages; smaller ones from the heap.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

#include "ComFunc/LargeBlock.h"

void TReleaseBlock::operator()(char *block) const
{
    if (Mapped > 0)
        ::munmap(block, Mapped);
    else
        std::free(block);
}

namespace {

/// The bytes mapped for a block of `bytes`; 0 for one from the heap.
size_t MappedBytes(size_t bytes)
{
    return bytes < kLargeBlockBytes ? 0
                                    : (bytes + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes;
}

}  // namespace

TLargeBlock NewLargeBlock(size_t bytes)
{
    if (bytes < kLargeBlockBytes) {
        if (char *block = static_cast<char *>(std::malloc(bytes == 0 ? 1 : bytes)))
            return TLargeBlock(block);
        throw std::bad_alloc();
    }
    bytes = MappedBytes(bytes);
    // One alignment more than asked for, then the ends outside the aligned block unmapped.
    void *const mapped =
        ::mmap(nullptr, bytes + kLargeBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    char *const first = static_cast<char *>(mapped);
    char *const block = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(first) + kLargeBlockBytes - 1) &
                                                 ~uintptr_t{kLargeBlockBytes - 1});
    if (block > first)
        ::munmap(first, static_cast<size_t>(block - first));
    if (const size_t after = static_cast<size_t>(first + bytes + kLargeBlockBytes - (block + bytes));
        after > 0)
        ::munmap(block + bytes, after);
    ::madvise(block, bytes, MADV_HUGEPAGE);  // only advice: without huge pages the block still works
    return TLargeBlock(block, TReleaseBlock{bytes});
}

TLargeBlock NewZeroedLargeBlock(size_t bytes)
{
    if (bytes >= kLargeBlockBytes)
        return NewLargeBlock(bytes);  // fresh mapped pages read as zero
    if (char *block = static_cast<char *>(std::calloc(bytes == 0 ? 1 : bytes, 1)))
        return TLargeBlock(block);
    throw std::bad_alloc();
}

void FreeLargeBlock(char *block, size_t bytes)
{
    TReleaseBlock{MappedBytes(bytes)}(block);
}

void PopulateForWriting(void *at, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    const uintptr_t pageBytes = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(at) + pageBytes - 1) & ~(pageBytes - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(at) + bytes) & ~(pageBytes - 1);
    if (begin < end)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)at;
    (void)bytes;
#endif
}
