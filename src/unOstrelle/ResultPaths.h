// The names of result files: beside each input, or the chosen combined file with its extension.
// Tested by tests/unOstrelle/RunTextsTest.cpp.
#pragma once

#include <string>

/// The input path with its last three characters replaced by "mrk".
std::string PerFileResultPath(const std::string &inputPath);
/// `path` with `extension` (".mrk" or ".idx") appended unless its last characters are exactly it.
std::string WithExtension(const std::string &path, const std::string &extension);
