// TWorkingFolder: makes a folder the process's working directory for as long as the object lives,
// then returns to the one before.
#pragma once

#include <string>

class TWorkingFolder {
public:
    explicit TWorkingFolder(const std::string &folder);
    ~TWorkingFolder();
    TWorkingFolder(const TWorkingFolder &) = delete;
    TWorkingFolder &operator=(const TWorkingFolder &) = delete;

private:
    std::string FPrevious;
};
