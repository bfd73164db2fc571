// Reading and writing line files: CR LF / CR / LF line ends, a NUL ends the text, CR LF after every
// written entry, and the open/create error texts with the system's reason. No encoding is touched.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <poll.h>
#include <set>
#include <signal.h>
#include <system_error>
#include <thread>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "ComFunc/LargeBlock.h"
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

/// A file replaced is held over the rename from this size on (see HoldLargeFile).
constexpr off_t kHeldFileBytes = off_t{1} << 20;

/// A descriptor that holds `path` (without opening the file itself) when it is a plain file of
/// kHeldFileBytes or more with no other name, else -1. The blocks of a file are freed when its
/// last name and descriptor are gone, which takes some milliseconds for a large file: held over
/// the rename that replaces it, the file is freed when the descriptor is closed instead.
int HoldLargeFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
        info.st_size < kHeldFileBytes) {
        ::close(fd);
        return -1;
    }
    return fd;
}

/// Closes `fd` (unless -1) on a thread of its own, so that the caller does not wait for what the
/// close frees; here when no thread can be started.
void CloseInBackground(int fd)
{
    if (fd < 0)
        return;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error &) {
        ::close(fd);
    }
}

constexpr char kTempPrefix[] = ".ostrelle-";
constexpr char kTempSuffix[] = ".tmp";

/// The folder of `path` with its "/", or "" for a bare name.
std::string FolderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// Makes the renames into `folder` ("" for the working folder) durable; a folder that cannot be
/// synced (some file systems refuse) is passed over.
void SyncFolder(const std::string &folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The folders renamed into while a TRenameBatch lives, and how many live.
std::mutex gRenamesMutex;
int gRenameBatches = 0;
std::set<std::string> gRenamedFolders;

/// Syncs the folder of `path`, into which a file was just renamed, now or with the run's batch.
void SyncRenameInto(const std::string &path)
{
    std::string folder = FolderOf(path);
    {
        const std::lock_guard lock(gRenamesMutex);
        if (gRenameBatches > 0) {
            gRenamedFolders.insert(std::move(folder));
            return;
        }
    }
    SyncFolder(folder);
}

/// A short name for a temporary file in the folder of `path`, so that a result file whose own
/// name is near the longest the system allows still gets one: ".ostrelle-PID-N.tmp".
std::string TempPathBeside(const std::string &path, int attempt)
{
    return FolderOf(path) + kTempPrefix + std::to_string(::getpid()) + "-" + std::to_string(attempt) +
        kTempSuffix;
}

/// The process number in a temporary file's name of this program, or 0 for any other name.
pid_t WriterOfTempName(std::string_view name)
{
    if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix))
        return 0;
    name = name.substr(sizeof kTempPrefix - 1,
                       name.size() - (sizeof kTempPrefix - 1) - (sizeof kTempSuffix - 1));
    const size_t dash = name.find('-');
    const std::string_view pid = name.substr(0, dash);
    const std::string_view attempt =
        dash == std::string_view::npos ? std::string_view() : name.substr(dash + 1);
    auto isNumber = [](std::string_view digits) {
        return !digits.empty() && digits.size() <= 9 &&
            digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return isNumber(pid) && isNumber(attempt) ? static_cast<pid_t>(std::stol(std::string(pid))) : 0;
}

/// Removes the temporary files in `folder` that a run of this program left when it was stopped
/// half-way: its process is gone and the file has not been written for a minute. Each folder is
/// looked through once in a run.
void RemoveStaleTempFiles(const std::string &folder)
{
    static std::mutex lock;
    static std::set<std::string> done;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!done.insert(FullPath(folder.empty() ? "." : folder)).second)
            return;
    }
    DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return;
    const time_t staleBefore = ::time(nullptr) - 60;
    while (const dirent *entry = ::readdir(dir)) {
        const pid_t writer = WriterOfTempName(entry->d_name);
        if (writer == 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        const std::string path = folder + entry->d_name;
        struct stat info { };
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < staleBefore)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

/// Waits up to `waitMs` milliseconds for a pipe or device to have data or its end; false when it
/// has neither.
bool WaitForData(int fd, int waitMs)
{
    struct pollfd wanted {
        fd, POLLIN, 0
    };
    for (;;) {
        const int ready = ::poll(&wanted, 1, waitMs);
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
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

std::string_view ReadWholeFile(const std::string &path, std::string &buffer, const TSpecialFileLimits &limits)
{
    // Not blocking: a pipe without a writer, or a device, is opened at once and waited for below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
    // A pipe or device gives at most limits.MaxBytes bytes, each read within limits.WaitMs.
    const bool regular = S_ISREG(info.st_mode);
    const size_t most = regular ? SIZE_MAX / 4 : limits.MaxBytes;
    const size_t wanted = regular ? static_cast<size_t>(info.st_size) + 1 : std::min<size_t>(65536, most + 1);
    if (buffer.size() < wanted) {
        // Grown with room for somewhat larger files, so that a buffer kept for many files of about
        // one size is grown (and its memory touched afresh) once; its old bytes are not kept.
        buffer.clear();
        buffer.reserve(wanted + wanted / 8);
        PopulateForWriting(buffer.data(), buffer.capacity());
        buffer.resize(wanted + wanted / 8);
    }
    size_t length = 0;
    for (;;) {
        if (length > most)
            RaiseOpenError(path, EFBIG);
        if (length == buffer.size())
            buffer.resize(std::min(buffer.size() * 2, most + 1));
        if (!regular && !WaitForData(fd, limits.WaitMs))
            RaiseOpenError(path, ENODATA);
        ssize_t got = ::read(fd, buffer.data() + length, std::min(buffer.size(), most + 1) - length);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
            throw EStreamError("Stream read error");
        if (got == 0)
            break;
        // A NUL ends the text: nothing behind it is read.
        if (const void *nul = std::memchr(buffer.data() + length, '\0', static_cast<size_t>(got))) {
            length = static_cast<size_t>(static_cast<const char *>(nul) - buffer.data());
            break;
        }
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
    TFileReplacement replacement(path);
    replacement.Commit(write(replacement.Fd()));
}

TFileReplacement::TFileReplacement(const std::string &path) : FPath(path)
{
    // An existing file that may not be written is refused, as writing it in place would be.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        RaiseCreateError(path, errno);
    RemoveStaleTempFiles(FolderOf(path));
    for (int attempt = 0; FFd < 0; ++attempt) {
        FTempPath = TempPathBeside(path, attempt);
        FFd = ::open(FTempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (FFd < 0 && (errno != EEXIST || attempt == 100))
            RaiseCreateError(path, errno);
    }
    struct stat previous { };
    if (::stat(path.c_str(), &previous) == 0 && S_ISREG(previous.st_mode))
        ::fchmod(FFd, previous.st_mode & 07777);
}

TFileReplacement::~TFileReplacement()
{
    if (FFd >= 0)
        ::close(FFd);
    if (!FCommitted)
        ::unlink(FTempPath.c_str());
}

void TFileReplacement::Commit(bool written)
{
    TFileHandle file(FFd);
    FFd = -1;
    WriteAndClose(file, [written](int) { return written; });
    const int replaced = HoldLargeFile(FPath);
    if (::rename(FTempPath.c_str(), FPath.c_str()) != 0) {
        const int error = errno;
        CloseInBackground(replaced);
        RaiseCreateError(FPath, error);
    }
    FCommitted = true;
    CloseInBackground(replaced);
    SyncRenameInto(FPath);
}

TRenameBatch::TRenameBatch()
{
    const std::lock_guard lock(gRenamesMutex);
    ++gRenameBatches;
}

TRenameBatch::~TRenameBatch()
{
    std::set<std::string> folders;
    {
        const std::lock_guard lock(gRenamesMutex);
        if (--gRenameBatches > 0)
            return;
        folders.swap(gRenamedFolders);
    }
    for (const std::string &folder : folders)
        SyncFolder(folder);
}
