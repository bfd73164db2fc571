// The bytes of a base-form table: a read-only mapping of the table file, or bytes held in memory.
#ifndef MYDLL_TABLEBYTES_H
#define MYDLL_TABLEBYTES_H

#include <cstddef>
#include <optional>
#include <string>

namespace mydll {

class TTableBytes {
public:
    TTableBytes() = default;
    explicit TTableBytes(std::string bytes) : FOwned(std::move(bytes)) { }
    // The first `size` bytes (size > 0) of the open file `fd`, mapped read-only and paged in at once;
    // nothing when the file cannot be mapped (errno says why).
    static std::optional<TTableBytes> Map(int fd, std::size_t size);
    // The bytes of the file at `path`: a regular file mapped, anything else (or an empty file) read;
    // nothing when it cannot be opened, mapped or read, with `error` set to the errno value that says why.
    static std::optional<TTableBytes> FromFile(const std::string &path, int &error);

    TTableBytes(TTableBytes &&other) noexcept;
    TTableBytes &operator=(TTableBytes &&other) noexcept;
    TTableBytes(const TTableBytes &) = delete;
    TTableBytes &operator=(const TTableBytes &) = delete;
    ~TTableBytes();

    const unsigned char *Data() const
    {
        return FMapping != nullptr ? static_cast<const unsigned char *>(FMapping)
                                   : reinterpret_cast<const unsigned char *>(FOwned.data());
    }
    std::size_t Size() const { return FMapping != nullptr ? FMappedSize : FOwned.size(); }

private:
    void Unmap();

    std::string FOwned;        // the bytes when they are not mapped
    void *FMapping = nullptr;  // the mapped file, if mapped
    std::size_t FMappedSize = 0;
};

}  // namespace mydll

#endif
