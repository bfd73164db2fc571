/*
 * Makes a uniquely named folder with mkdtemp, and on destruction gives owner rights back to every
 * folder inside before removing the whole tree, ignoring all errors there.
 */
#include "support/TempFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

namespace fs = std::filesystem;

TTempFolder::TTempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "ostrelle-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder: " + std::string(std::strerror(errno)));
    // Stored canonical, so Path() has no symbolic link even when the temporary folder is reached
    // through one.
    FPath = fs::canonical(pattern).string();
}

TTempFolder::~TTempFolder()
{
    // Owner rights back on every folder first, so that remove_all can enter and empty each one.
    std::error_code ignored;
    const auto rights = fs::perms::owner_all;
    fs::permissions(FPath, rights, fs::perm_options::add, ignored);
    // Each folder gets its rights when visited, before increment() enters it, so a folder of mode
    // 0 is still entered; links are skipped so that no folder outside is changed.
    for (auto it = fs::recursive_directory_iterator(FPath, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), rights, fs::perm_options::add, ignored);
    fs::remove_all(FPath, ignored);
}
