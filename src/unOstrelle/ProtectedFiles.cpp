// The files a run reads, kept from being replaced by its results.
#include "unOstrelle/ProtectedFiles.h"

#include <filesystem>
#include <sys/stat.h>

#include "ComFunc/AnsiCase.h"

namespace {

/// `path` absolute, with "." and ".." and symbolic links of its existing part resolved.
std::string ComparablePath(const std::string &path)
{
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored).lexically_normal();
    const std::filesystem::path comparable = std::filesystem::weakly_canonical(absolute, ignored);
    return comparable.empty() ? path : comparable.string();
}

/// The device and inode of the file at `path`, or nothing when there is none.
std::optional<std::pair<dev_t, ino_t>> FileAt(const std::string &path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return std::make_pair(info.st_dev, info.st_ino);
}

}  // namespace

void TProtectedFiles::Add(const std::string &path, const std::string &what)
{
    if (const auto file = FileAt(path))
        FByFile.emplace(*file, what);
    FByPath.emplace(ComparablePath(path), what);
}

std::optional<std::string> TProtectedFiles::Replaced(const std::string &resultPath) const
{
    if (const auto file = FileAt(resultPath))
        if (const auto found = FByFile.find(*file); found != FByFile.end())
            return found->second;
    if (const auto found = FByPath.find(ComparablePath(resultPath)); found != FByPath.end())
        return found->second;
    return std::nullopt;
}

std::string RefusedResultMessage(const std::string &resultPath, const std::string &what)
{
    return "Can't save results to \"" + resultPath + "\", it is " + what + "!";
}

TProtectedFiles FilesOfRun(const std::vector<std::string> &inputs, const std::string &wordListPath,
                           const std::string &ignoreListName)
{
    TProtectedFiles files;
    for (const std::string &input : inputs)
        files.Add(input, kAnInput);
    if (!TrimControl(wordListPath).empty())
        files.Add(wordListPath, kTheWordList);
    if (!TrimControl(ignoreListName).empty())
        files.Add(ignoreListName, kTheIgnoreList);
    return files;
}
