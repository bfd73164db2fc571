// Maps a table file read-only, or holds its bytes, and gives the mapping back when done.
#include "MyDLL/TableBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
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

namespace {

// Reads the rest of the open file `fd`; false with `error` set when a read fails.
bool ReadAll(int fd, std::string &bytes, int &error)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::optional<TTableBytes> TTableBytes::FromFile(const std::string &path, int &error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    struct TClose {
        int Fd;
        ~TClose() { ::close(Fd); }
    } closing{fd};
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        error = errno;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode) || info.st_size == 0) {
        std::string bytes;
        if (!ReadAll(fd, bytes, error))
            return std::nullopt;
        return TTableBytes(std::move(bytes));
    }
    std::optional<TTableBytes> mapped = Map(fd, static_cast<std::size_t>(info.st_size));
    if (!mapped)
        error = errno;
    return mapped;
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
