// The options of ostrelle-mark and their parsing from the command line.
// Tested by tests/MarkCli/ParseTest.cpp.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "unOstrelle/unOstrelle.h"

/// One run of the command-line marker, as the command line asks for it.
struct TMarkCliOptions {
    std::string WordList;                  // --wordlist PATH|NAME (required; may be empty: no base list)
    std::string IgnoreName = "basic.ini";  // --ignore NAME
    TMarkOptions Flags;                    // --line-numbers, --index, --length, --count, --file-name
    TEncodingChoice Encoding = TEncodingChoice::Auto;  // --encoding auto|utf-8|8-bit
    std::optional<std::string> Output;   // --output PATH, or "-" for standard output; none: per-file mode
    std::optional<std::string> Profile;  // --profile NAME: the profile also goes to NAME.html and NAME.csv
    // --worksheet NAME: the words to pre-teach go to NAME-worksheet.html and NAME-cards.txt
    std::optional<std::string> Worksheet;
    std::optional<size_t> WorksheetWords;  // --worksheet-words N: the N most frequent new words
    bool Definitions = false;              // --definitions: the glossary shows WordNet's definitions
    bool Families = false;                 // --families: the glossary counts word families
    /// --levels LIST,... and --level PATH, in order: each list as given, and whether it came from
    /// --levels (where "bands" stands for the shipped graded bands).
    std::vector<std::pair<std::string, bool>> Levels;
    std::vector<std::string> Inputs;
    unsigned Jobs = 0;  // --jobs N, -j N: how many threads mark (0: as many as the process may use)
    size_t BlockBytes = TOstrelle::kDefaultBlockBytes;  // --block-size BYTES: how a file is cut for them
    bool Help = false;                                  // --help: print the usage and do nothing else
    bool Version = false;                               // --version: print the version and do nothing else
    bool ListWordLists = false;  // --list-wordlists: print the shipped word lists and do nothing else
};

/// The usage text, ending in a line break.
extern const char *const kMarkCliUsage;

/// How many processors this process may run on (at least 1).
unsigned UsableProcessors();

/// The options of `argv[1..argc)`, or nothing with `error` set to why the command line is unusable.
std::optional<TMarkCliOptions> ParseMarkCli(int argc, const char *const *argv, std::string &error);
