// Level lists: the word lists a level profile grades a text by, easiest first. A list is a plain
// list (one word per line, as the base word list) or a family list: a headword at the start of a
// line and the members of its family on the lines after it, each indented by TAB or spaces; a word
// may be followed by white space and a number, which is ignored. A plain list is a family list of
// one-member families. TLevelSet finds the first list holding a word, letter case ignored as the
// base word list ignores it. Tested by tests/unLevels/LevelListsTest.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "unOstrelle/OpenIndex.h"
#include "unOstrelle/TextEncoding.h"
#include "unOstrelle/unOstrelle.h"

/// A level list that cannot be used as given; the message names the list (and its line where one
/// is at fault).
class ELevelList : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The most lists a level set holds, and the most lines one list may have.
inline constexpr size_t kMostLevels = 50;
inline constexpr size_t kMostLevelListLines = 1000000;

/// One list as the user names it.
struct TLevelSource {
    std::string Path;
    std::string Name;  // shown for the level: "1k", or the file name without its extension
};

/// The words of one list: Words[i] belongs to family FamilyOf[i], numbered from 0 in the list.
struct TLevelListWords {
    std::vector<std::string> Words;
    std::vector<uint32_t> FamilyOf;
    uint32_t Families = 0;
    bool FamilyList = false;  // some member was indented (else every word is a family of its own)
};

/// The words of a level list's decoded text. Raises ELevelList naming `path` for a member before
/// any headword (the first word line indented), for a text without any word and for one of more
/// than kMostLevelListLines lines.
TLevelListWords ParseLevelList(std::string_view text, const std::string &path);

/// The source of `list`: a path, or the bare name of a shipped list as --wordlist takes it (found
/// in `shippedFolder`), named by its file name without extension.
TLevelSource LevelSourceOf(const std::string &list, const std::filesystem::path &shippedFolder);
/// The shipped graded bands top-1000, top-2000, top-3000, top-5000 and top-10000 in
/// `shippedFolder`, named "1k", "2k", "3k", "5k" and "10k".
std::vector<TLevelSource> GradedBands(const std::filesystem::path &shippedFolder);

/// Where a word stands in a level set.
struct TLevelPlace {
    uint16_t Level = 0;   // the first list that holds it
    uint32_t Family = 0;  // its family in that list, numbered over the whole set
};

/// An ordered set of level lists.
class TLevelSet {
public:
    /// Adds `words`, read from `source`, as the next (harder) level.
    void Add(const TLevelSource &source, const TLevelListWords &words);
    /// The number of levels.
    size_t Size() const { return FNames.size(); }
    const std::string &Name(size_t level) const { return FNames[level]; }
    const std::string &Path(size_t level) const { return FPaths[level]; }
    /// Whether level `level` was read from a family list (else its families are its words).
    bool FamilyList(size_t level) const { return FFamilyLists[level]; }
    /// The families of the whole set.
    uint32_t Families() const { return FFamilies; }
    /// Where the first list holding `word` (letter case ignored) holds it; nullptr when none does.
    const TLevelPlace *Find(std::string_view word) const;

private:
    std::vector<std::string> FNames, FPaths;
    std::vector<bool> FFamilyLists;
    uint32_t FFamilies = 0;
    std::string FText;                 // the words met first, each followed by a NUL
    std::vector<uint32_t> FWordAt;     // by position: where its word starts in FText
    std::vector<TLevelPlace> FPlaces;  // by position
    std::vector<uint64_t> FHashes;     // by position: UpperHash of its word
    TOpenIndex FIndex;
};

/// A level set read from `sources` in order, as the base word list is read (`encoding`, a byte-order
/// mark dropped). A list that cannot be read, is empty, has a member before any headword, too many
/// lines, was given before, or comes past kMostLevels is left out and reported through `onMessage`;
/// `complete` tells whether every list was used as given.
TLevelSet LoadLevelSet(const std::vector<TLevelSource> &sources, TEncodingChoice encoding,
                       const TMessageSink &onMessage, bool &complete);
