// Reading and writing line files: CR LF / CR / LF line ends, a NUL ends the text, CR LF after every
// written entry, and the open/create error texts with the system's reason. No encoding is touched.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "unOstrelle/WordList.h"

namespace {

/// The system's description of `error` without trailing periods, blanks and line breaks.
std::string SystemReason(int error)
{
    std::string reason = std::strerror(error);
    while (!reason.empty() && (reason.back() == '.' || static_cast<unsigned char>(reason.back()) <= ' '))
        reason.pop_back();
    return reason;
}

/// `path` made absolute against the working directory, "." and ".." resolved; "" stays "".
std::string FullPath(const std::string &path)
{
    if (path.empty())
        return path;
    std::error_code ignored;
    std::filesystem::path full = std::filesystem::absolute(path, ignored);
    return full.empty() ? path : full.lexically_normal().string();
}

[[noreturn]] void RaiseOpenError(const std::string &path, int error)
{
    throw EFOpenError("Cannot open file \"" + FullPath(path) + "\". " + SystemReason(error));
}

[[noreturn]] void RaiseCreateError(const std::string &path, int error)
{
    throw EFCreateError("Cannot create file \"" + FullPath(path) + "\". " + SystemReason(error));
}

/// Closes the descriptor on every way out.
class TFileHandle {
public:
    explicit TFileHandle(int fd) : FFd(fd) { }
    ~TFileHandle()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileHandle(const TFileHandle &) = delete;
    TFileHandle &operator=(const TFileHandle &) = delete;
    int Get() const { return FFd; }
    /// Closes now; false when the system reports an error.
    bool Close()
    {
        int fd = FFd;
        FFd = -1;
        return ::close(fd) == 0;
    }

private:
    int FFd;
};

/// Writes through `write`, flushes to disk and closes; raises "Stream write error" on any failure.
void WriteAndClose(TFileHandle &file, const TFileWriter &write)
{
    bool ok = write(file.Get());
    ok = ::fsync(file.Get()) == 0 && ok;
    ok = file.Close() && ok;
    if (!ok)
        throw EStreamError("Stream write error");
}

/// A short name for a temporary file in the folder of `path`, so that a result file whose own
/// name is near the longest the system allows still gets one.
std::string TempPathBeside(const std::string &path, int attempt)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return folder + ".ostrelle-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
}

}  // namespace

bool WriteBytes(int fd, std::string_view data)
{
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string_view TextBeforeNul(std::string_view text)
{
    size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

bool TakeLine(std::string_view &text, std::string_view &line)
{
    if (text.empty())
        return false;
    // The line ends at its first CR or LF. Each window is searched for an LF, then for a CR before
    // it; windows keep a text with only one kind of line end from being searched to its end per line.
    constexpr size_t kWindow = 256;
    size_t end = 0;
    while (end < text.size()) {
        const char *window = text.data() + end;
        const size_t size = std::min(kWindow, text.size() - end);
        const void *lf = std::memchr(window, '\n', size);
        const size_t beforeLf = lf ? static_cast<size_t>(static_cast<const char *>(lf) - window) : size;
        if (const void *cr = std::memchr(window, '\r', beforeLf)) {
            end += static_cast<size_t>(static_cast<const char *>(cr) - window);
            break;
        }
        end += beforeLf;
        if (lf)
            break;
    }
    line = text.substr(0, end);
    if (end < text.size() && text[end] == '\r')
        ++end;
    if (end < text.size() && text[end] == '\n')
        ++end;
    text.remove_prefix(end);
    return true;
}

TStringList SplitLines(std::string_view text)
{
    text = TextBeforeNul(text);
    TStringList lines;
    for (std::string_view line; TakeLine(text, line);)
        lines.emplace_back(line);
    return lines;
}

std::string_view ReadWholeFile(const std::string &path, std::string &buffer)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        RaiseOpenError(path, errno);
    TFileHandle file(fd);
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        RaiseOpenError(path, errno);
    if (S_ISDIR(info.st_mode))
        RaiseOpenError(path, EISDIR);

    // Read straight into the buffer, sized from the file and grown if the file grows meanwhile.
    // The buffer is never shrunk, so that one kept for many files is not cleared again each time.
    const size_t wanted = S_ISREG(info.st_mode) ? static_cast<size_t>(info.st_size) + 1 : 65536;
    if (buffer.size() < wanted)
        buffer.resize(wanted);
    size_t length = 0;
    for (;;) {
        if (length == buffer.size())
            buffer.resize(buffer.size() * 2);
        ssize_t got = ::read(fd, buffer.data() + length, buffer.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EStreamError("Stream read error");
        if (got == 0)
            break;
        length += static_cast<size_t>(got);
    }
    return std::string_view(buffer.data(), length);
}

TStringList ReadLineFile(const std::string &path)
{
    std::string buffer;
    return SplitLines(ReadWholeFile(path, buffer));
}

std::string JoinLines(const TStringList &lines)
{
    size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string &line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool WriteLines(int fd, const TStringList &lines)
{
    // Written through a buffer of bounded size, so that a large result never exists twice in memory.
    constexpr size_t kBufferSize = 1 << 16;
    std::string buffer;
    buffer.reserve(kBufferSize);
    for (const std::string &line : lines) {
        if (buffer.size() + line.size() + 2 > kBufferSize) {
            if (!WriteBytes(fd, buffer))
                return false;
            buffer.clear();
        }
        if (line.size() + 2 > kBufferSize) {
            if (!WriteBytes(fd, line) || !WriteBytes(fd, "\r\n"))
                return false;
            continue;
        }
        buffer += line;
        buffer += "\r\n";
    }
    return WriteBytes(fd, buffer);
}

void WriteLineFile(const std::string &path, const TStringList &lines)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        RaiseCreateError(path, errno);
    TFileHandle file(fd);
    WriteAndClose(file, [&lines](int out) { return WriteLines(out, lines); });
}

void ReplaceLineFile(const std::string &path, const TStringList &lines)
{
    ReplaceFile(path, [&lines](int fd) { return WriteLines(fd, lines); });
}

void ReplaceFile(const std::string &path, const TFileWriter &write)
{
    // An existing file that may not be written is refused, as writing it in place would be.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        RaiseCreateError(path, errno);
    std::string tempPath;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        tempPath = TempPathBeside(path, attempt);
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            RaiseCreateError(path, errno);
    }
    TFileHandle file(fd);
    struct stat previous { };
    if (::stat(path.c_str(), &previous) == 0 && S_ISREG(previous.st_mode))
        ::fchmod(fd, previous.st_mode & 07777);
    try {
        WriteAndClose(file, write);
        if (::rename(tempPath.c_str(), path.c_str()) != 0)
            RaiseCreateError(path, errno);
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
}
