// Shared fixtures of the profile tests: sentences made by hand as the engine marks them. The
// temporary folder, the file helpers and running a command come from tests/support.
#pragma once

#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"
#include "unOstrelle/unOstrelle.h"
#include "unProfile/ProfileCollector.h"

/// A marked sentence: its text, its length and its new words joined by "|" (their count follows).
TSentInfo Marked(const std::string &sentence, int32_t senLen, const std::string &newWords = "");

/// A profile of one file: `running` running words, of which each (word, count) of `newWords` is new
/// `count` times, each time in a sentence "Before WORD after." of its own; the rest in one sentence
/// without new words.
TProfile ProfileOfCounts(int64_t running, const std::vector<std::pair<std::string, int>> &newWords);
