// Where the programs find the data they ship with (the word lists), relative to their own file,
// so that the build folder and every install prefix work alike. Tested by DataFolderTest.cpp.
#pragma once

#include <filesystem>

/// The folder that holds the running program's file; empty when the system cannot tell it.
std::filesystem::path ProgramFolder();

/// The folder of the shipped word lists for a program in `programFolder`: the installed one
/// ("<programFolder>/../share/ostrelle/wordlists" under the usual layout), else the build folder's
/// "<programFolder>/wordlists"; the first that is a folder, or an empty path when neither is.
std::filesystem::path ShippedWordListFolder(const std::filesystem::path &programFolder = ProgramFolder());
