// The word lists that come with the program: finding one by its bare name ("--wordlist top-2000")
// and listing them. Tested by tests/MarkCli/ShippedWordListsTest.cpp.
#pragma once

#include <filesystem>
#include <string>

/// The shipped list that `name` denotes in `folder`: when `name` holds no "/", is not an existing
/// file and `folder` holds `name` or `name` + ".txt", that file's path; otherwise `name` unchanged.
std::string ResolveWordList(const std::string &name, const std::filesystem::path &folder);

/// The ".txt" files of `folder` with their sizes in lines, one per line, in the order of their
/// names with numbers compared as numbers (top-2000 before top-10000), under a line naming the
/// folder; a line saying that there are none when `folder` is empty or holds no list.
std::string ShippedWordListReport(const std::filesystem::path &folder);

/// Whether `message` is the engine's "Can't load ..." for the word list `wordListPath`.
bool IsWordListLoadFailure(const std::string &message, const std::string &wordListPath);

/// The hint that follows "Can't load ..." for the word list.
extern const char *const kWordListHint;
