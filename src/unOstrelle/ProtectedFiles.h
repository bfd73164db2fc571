// TProtectedFiles: the files that a run reads (its inputs and both word lists), which no result
// file of the run may replace. A result path names a protected file when it is the same file
// (device and inode, so links and other spellings count) or, where no file exists, the same path
// once made absolute with ".", ".." and the symbolic links of its existing part resolved.
// Tested by tests/unOstrelle/ProtectedFilesTest.cpp.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

/// What a protected file is to the run, as the refusal names it.
inline const std::string kAnInput = "an input of this run";
inline const std::string kTheWordList = "the word list";
inline const std::string kTheIgnoreList = "the ignore list";

class TProtectedFiles {
public:
    /// Protects the file at `path` as `what`; a file protected twice keeps its first `what`.
    void Add(const std::string &path, const std::string &what);
    /// What a result written to `resultPath` would replace, or nothing.
    std::optional<std::string> Replaced(const std::string &resultPath) const;

private:
    std::map<std::pair<dev_t, ino_t>, std::string> FByFile;
    std::map<std::string, std::string> FByPath;
    // The folders of the protected files, absolute, each with its symbolic links resolved ("" where
    // they cannot be); Replaced only reads it.
    std::map<std::string, std::string> FResolvedFolders;
};

/// "Can't save results to "PATH", it is WHAT!"
std::string RefusedResultMessage(const std::string &resultPath, const std::string &what);

/// The files of a run: its inputs, and its word list and ignore list unless their names are blank
/// (a blank name is not read).
TProtectedFiles FilesOfRun(const std::vector<std::string> &inputs, const std::string &wordListPath,
                           const std::string &ignoreListName);
