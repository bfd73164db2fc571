// Shared fixtures of the profile tests: sentences made by hand as the engine marks them, a
// temporary folder, and running a program to read its standard output.
#pragma once

#include <string>
#include <vector>

#include "unOstrelle/unOstrelle.h"
#include "unProfile/ProfileCollector.h"

/// A marked sentence: its text, its length and its new words joined by "|" (their count follows).
TSentInfo Marked(const std::string &sentence, int32_t senLen, const std::string &newWords = "");

/// A fresh temporary folder, removed with the object.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder &) = delete;
    TTempFolder &operator=(const TTempFolder &) = delete;
    std::string PathOf(const std::string &name) const { return FPath + "/" + name; }
    const std::string &Path() const { return FPath; }

private:
    std::string FPath;
};

void WriteFileBytes(const std::string &path, const std::string &bytes);
std::string ReadFileBytes(const std::string &path);
/// Runs `command` through the shell; its standard output, and its exit status in `status`.
std::string RunCommand(const std::string &command, int &status);
/// `text` quoted for the shell.
std::string ShellQuoted(const std::string &text);
