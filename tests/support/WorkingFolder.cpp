/*
 * Saves the working directory, enters the given folder, and goes back on destruction, ignoring
 * errors there.
 */
#include "support/WorkingFolder.h"

#include <filesystem>

TWorkingFolder::TWorkingFolder(const std::string &folder)
    : FPrevious(std::filesystem::current_path().string())
{
    std::filesystem::current_path(folder);
}

TWorkingFolder::~TWorkingFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(FPrevious, ignored);
}
