// String lists of 8-bit text, the hashed list that answers the lookup rule, and the reading and
// writing of line files with their exact error texts. Tested by tests/unOstrelle/WordListTest.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "unOstrelle/OpenIndex.h"
#include "unOstrelle/StringList.h"

/// "Cannot open file "PATH". REASON": a file that could not be opened for reading.
class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// "Cannot create file "PATH". REASON": a file that could not be created or emptied.
class EFCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// "Stream write error" or "Stream read error": an opened file that could not be fully written or read.
class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// HashBytes of `text` upper-cased by the ANSI mapping.
uint64_t UpperHash(std::string_view text);
/// Whether `a` and `b` are equal over their whole length once both are upper-cased by the ANSI mapping.
bool UpperEqual(std::string_view a, std::string_view b);

/// A string list whose membership test ignores letter case by the ANSI upper-case mapping,
/// answered through a hash index that holds each distinct upper-cased entry once, so that loading
/// and looking up take time in proportion to the list whatever it holds (copies, blank lines, case
/// variants). The entries are kept in order, duplicates included, in one block of text.
/// Contains may be called from several threads at once.
class THashedStringList {
public:
    /// Replaces the entries by `entries` (which hold no NUL) and indexes them.
    void Assign(const TStringList &entries);
    /// Replaces the entries by the lines of a line file's text, as SplitLines splits it, and
    /// indexes them. The text's own memory holds the entries. Raises std::length_error for a
    /// text of 4 GB or more.
    void AssignText(std::string text);
    /// Whether some entry equals `text` over its whole length after both are upper-cased.
    bool Contains(std::string_view text) const;
    /// The number of entries, duplicates and empty entries included.
    size_t Count() const { return FCount; }
    /// The number of distinct upper-cased entries, each of which the index holds once.
    size_t DistinctCount() const { return FIndex.Count(); }
    /// The entries in order, duplicates included.
    TStringList Entries() const;

private:
    /// Builds the index over FText.
    void Index();

    std::string FText;  // every entry followed by a NUL
    size_t FCount = 0;  // entries in FText
    TOpenIndex FIndex;  // the offset in FText of each distinct upper-cased entry
};

/// Writes a file's bytes to the open descriptor it is given; false when not every byte was written.
using TFileWriter = std::function<bool(int fd)>;

/// The text up to its first NUL, which ends the text.
std::string_view TextBeforeNul(std::string_view text);
/// Takes the first line off `text` into `line`, its end (CR LF, CR or LF) dropped; false when `text` is empty.
bool TakeLine(std::string_view &text, std::string_view &line);
/// Splits text into entries at CR LF, CR or LF; a NUL ends the text; no byte-order mark is recognised.
TStringList SplitLines(std::string_view text);
/// How a pipe or device (anything but a plain file) is read: each wait for data lasts at most
/// WaitMs milliseconds, and it may give at most MaxBytes bytes.
struct TSpecialFileLimits {
    int WaitMs = 3000;
    size_t MaxBytes = size_t{1} << 30;
};

/// Reads a file up to its first NUL (which ends the text; nothing behind it is read) into `buffer`,
/// which may keep more bytes than the file has; returns the text. Raises EFOpenError (a folder
/// included; "No data available" for a pipe or device that gave nothing within the wait, "File
/// too large" for one that gave more than its limit) or EStreamError.
std::string_view ReadWholeFile(const std::string &path, std::string &buffer,
                               const TSpecialFileLimits &limits = {});
/// Reads a whole file by ReadWholeFile and splits it by SplitLines.
TStringList ReadLineFile(const std::string &path);
/// The entries, each followed by CR LF, as one block of bytes.
std::string JoinLines(const TStringList &lines);
/// Writes JoinLines(lines) to the open descriptor `fd`; false when not every byte could be written.
bool WriteLines(int fd, const TStringList &lines);
/// Writes every byte of `data` to the open descriptor `fd`; false on any failure.
bool WriteBytes(int fd, std::string_view data);
/// Creates or empties the file and writes JoinLines(lines). Raises EFCreateError or EStreamError.
void WriteLineFile(const std::string &path, const TStringList &lines);
/// Writes JoinLines(lines) to a temporary file beside `path` and renames it over `path` only when every
/// byte was written and flushed; on failure the temporary file is removed and `path` is untouched.
/// Raises EFCreateError or EStreamError.
void ReplaceLineFile(const std::string &path, const TStringList &lines);
/// ReplaceLineFile with the bytes that `write` writes.
void ReplaceFile(const std::string &path, const TFileWriter &write);

/// The renames of a run, made durable together: while one lives, the folder of each file that
/// TFileReplacement::Commit renames into place is synced once, when the outermost one ends, instead
/// of after each rename (a power loss may otherwise lose a rename). May be nested and used from
/// several threads; with none alive, Commit syncs the folder after its rename itself.
class TRenameBatch {
public:
    TRenameBatch();
    ~TRenameBatch();
    TRenameBatch(const TRenameBatch &) = delete;
    TRenameBatch &operator=(const TRenameBatch &) = delete;
};

/// A file being replaced a piece at a time: the bytes go to a temporary file beside the file, which
/// Commit renames over it once every byte is on disk. Dropped without Commit, the temporary file is
/// removed and the file is untouched.
class TFileReplacement {
public:
    /// Makes the temporary file beside `path`. Raises EFCreateError when `path` exists and may not
    /// be written, or no temporary file can be made.
    explicit TFileReplacement(const std::string &path);
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement &) = delete;
    TFileReplacement &operator=(const TFileReplacement &) = delete;

    /// The temporary file, open for writing.
    int Fd() const { return FFd; }
    /// The file that Commit replaces.
    const std::string &Path() const { return FPath; }
    /// Flushes and closes the temporary file and renames it over the file, its folder then synced
    /// (see TRenameBatch); `written` says whether every byte was written. Raises EStreamError or
    /// EFCreateError, the temporary file removed.
    void Commit(bool written);

private:
    std::string FPath;
    std::string FTempPath;
    int FFd = -1;
    bool FCommitted = false;
};
