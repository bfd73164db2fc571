// The parts of a path: its file name and its folder, split at the last "/".
// Tested by tests/unOstrelle/RunTextsTest.cpp.
#pragma once

#include <string>

/// The text after the last "/" of a path (the whole path when it holds none).
std::string FileNamePart(const std::string &path);
/// The folder part of a path: the text before its last "/", or "/" when that is the first character.
std::string FolderPart(const std::string &path);
