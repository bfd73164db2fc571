// Shared fixtures of the profile tests: sentences made by hand as the engine marks them, and
// running a program to read its standard output. The temporary folder and the file helpers come
// from tests/support.
#pragma once

#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "unOstrelle/unOstrelle.h"
#include "unProfile/ProfileCollector.h"

/// A marked sentence: its text, its length and its new words joined by "|" (their count follows).
TSentInfo Marked(const std::string &sentence, int32_t senLen, const std::string &newWords = "");

/// Runs `command` through the shell; its standard output, and its exit status in `status`.
std::string RunCommand(const std::string &command, int &status);
/// `text` quoted for the shell.
std::string ShellQuoted(const std::string &text);
