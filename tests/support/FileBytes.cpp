/*
 * Reads and writes whole files in binary mode, so no newline translation happens, and turns a
 * failure into std::runtime_error carrying the path and the reason text for errno.
 */
#include "support/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const char *what, const std::string &path)
{
    throw std::runtime_error(std::string(what) + " \"" + path + "\": " + std::strerror(errno));
}

}  // namespace

void WriteFileBytes(const std::string &path, const std::string &bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!parent.empty())
        std::filesystem::create_directories(parent, ignored);
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // fail() is checked only after close(), so a failure to open, to write or to flush the buffer
    // on closing is reported here.
    if (out.fail())
        Fail("cannot write", path);
}

std::string ReadFileBytes(const std::string &path)
{
    errno = 0;
    // A folder is refused before opening, with its own message that the tests expect word for
    // word.
    if (std::filesystem::is_directory(path))
        throw std::runtime_error("cannot read \"" + path + "\": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail("cannot read", path);
    // Reads through stream iterators until end of file instead of by the reported size, so files
    // like /proc/version that report size 0 come back whole.
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Only bad() counts as an error: reaching the end sets eof and fail, which is the normal end
    // of the loop.
    if (in.bad())
        Fail("cannot read", path);
    return bytes;
}
