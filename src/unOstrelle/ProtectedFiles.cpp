// The files a run reads, kept from being replaced by its results.
#include "unOstrelle/ProtectedFiles.h"

#include <filesystem>
#include <sys/stat.h>

#include "ComFunc/AnsiCase.h"

namespace {

/// `path` made absolute with "." and ".." resolved.
std::filesystem::path AbsolutePath(const std::string &path)
{
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal();
}

/// `path` with the symbolic links of its existing part resolved, or "" when they cannot be.
std::string Resolved(const std::filesystem::path &path)
{
    std::error_code ignored;
    return path.empty() ? std::string() : std::filesystem::weakly_canonical(path, ignored).string();
}

/// Whether the last part of `absolute` is resolved by its folder's resolved form and its name: it is a
/// name (not "", "." or "..") and no symbolic link.
bool NameStaysAsItIs(const std::filesystem::path &absolute)
{
    const std::filesystem::path name = absolute.filename();
    struct stat info { };
    return !name.empty() && name != "." && name != ".." &&
        !(::lstat(absolute.c_str(), &info) == 0 && S_ISLNK(info.st_mode));
}

/// `path` absolute, with "." and ".." and symbolic links of its existing part resolved; `resolved`
/// gives the resolved form of its folder where that is known.
std::string ComparablePath(const std::string &path, const std::filesystem::path &absolute,
                           const std::string *resolved)
{
    const std::string comparable = resolved != nullptr && !resolved->empty() && NameStaysAsItIs(absolute)
        ? (std::filesystem::path(*resolved) / absolute.filename()).string()
        : Resolved(absolute);
    return comparable.empty() ? path : comparable;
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
    // The inputs of a run mostly share a few folders: each folder is resolved once.
    const std::filesystem::path absolute = AbsolutePath(path);
    auto [known, added] = FResolvedFolders.try_emplace(absolute.parent_path().string());
    if (added)
        known->second = Resolved(absolute.parent_path());
    FByPath.emplace(ComparablePath(path, absolute, &known->second), what);
}

std::optional<std::string> TProtectedFiles::Replaced(const std::string &resultPath) const
{
    if (const auto file = FileAt(resultPath))
        if (const auto found = FByFile.find(*file); found != FByFile.end())
            return found->second;
    const std::filesystem::path absolute = AbsolutePath(resultPath);
    const auto known = FResolvedFolders.find(absolute.parent_path().string());
    const std::string comparable =
        ComparablePath(resultPath, absolute, known == FResolvedFolders.end() ? nullptr : &known->second);
    if (const auto found = FByPath.find(comparable); found != FByPath.end())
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
