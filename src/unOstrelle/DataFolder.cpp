// The shipped data folders found from the running program's own path.
#include "unOstrelle/DataFolder.h"

#include <system_error>

// The installed word-list folder relative to the installed programs' folder, set by the build from
// the install layout ("../share/ostrelle/wordlists" for bin/ and share/).
#ifndef OSTRELLE_WORDLISTS_FROM_BINDIR
#define OSTRELLE_WORDLISTS_FROM_BINDIR "../share/ostrelle/wordlists"
#endif

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

std::filesystem::path ShippedWordListFolder(const std::filesystem::path &programFolder)
{
    if (programFolder.empty())
        return {};
    for (const auto &candidate :
         {programFolder / OSTRELLE_WORDLISTS_FROM_BINDIR, programFolder / "wordlists"}) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error))
            return candidate.lexically_normal();
    }
    return {};
}
