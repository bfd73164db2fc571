// Maps a table file read-only, or holds its bytes, and gives the mapping back when done.
#include "MyDLL/TableBytes.h"

#include <sys/mman.h>
#include <utility>

namespace mydll {

std::optional<TTableBytes> TTableBytes::Map(int fd, std::size_t size)
{
    // MAP_POPULATE pages the whole file in with the call instead of one fault per page at the first probes.
    void *mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapping == MAP_FAILED)
        return std::nullopt;
    TTableBytes bytes;
    bytes.FMapping = mapping;
    bytes.FMappedSize = size;
    return bytes;
}

TTableBytes::TTableBytes(TTableBytes &&other) noexcept
    : FOwned(std::move(other.FOwned)), FMapping(std::exchange(other.FMapping, nullptr)),
      FMappedSize(std::exchange(other.FMappedSize, 0))
{
}

TTableBytes &TTableBytes::operator=(TTableBytes &&other) noexcept
{
    if (this != &other) {
        Unmap();
        FOwned = std::move(other.FOwned);
        FMapping = std::exchange(other.FMapping, nullptr);
        FMappedSize = std::exchange(other.FMappedSize, 0);
    }
    return *this;
}

TTableBytes::~TTableBytes()
{
    Unmap();
}

void TTableBytes::Unmap()
{
    if (FMapping != nullptr)
        ::munmap(FMapping, FMappedSize);
    FMapping = nullptr;
    FMappedSize = 0;
}

}  // namespace mydll
