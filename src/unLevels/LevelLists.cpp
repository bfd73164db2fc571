// Reading level lists and finding a word's level in a set of them.
#include <algorithm>
#include <sys/stat.h>
#include <utility>

#include "ComFunc/AnsiCase.h"
#include "unLevels/LevelLists.h"
#include "unOstrelle/WordList.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigits(std::string_view text)
{
    return !text.empty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// The word of a list line without its indentation: the line trimmed, without a number behind
/// white space at its end.
std::string_view WordOfLine(std::string_view line)
{
    // The number is cut only when the text after the last blank is all digits, so "going 12" keeps
    // only what stands before the blank, while "ice cream" stays one entry because "cream" is not
    // a number.
    std::string_view word = TrimControlView(line);
    const size_t blank = word.find_last_of(" \t");
    if (blank != std::string_view::npos && IsDigits(word.substr(blank + 1)))
        word = TrimControlView(word.substr(0, blank));
    return word;
}

std::string LeftOut(const std::string &what)
{
    return what + "; the list is left out!";
}

}  // namespace

TLevelListWords ParseLevelList(std::string_view text, const std::string &path)
{
    const std::string quoted = "Level list \"" + path + "\"";
    // Line ends are counted before any parsing, so a text with exactly kMostLevelListLines line
    // ends is refused even when its last line is empty.
    if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= kMostLevelListLines)
        throw ELevelList(
            LeftOut(quoted + " has more than " + std::to_string(kMostLevelListLines) + " lines"));
    TLevelListWords words;
    std::string_view line;
    // lineNo counts every line TakeLine yields, blank ones too, so the line named in an error is
    // the file's own line.
    for (size_t lineNo = 1; TakeLine(text, line); ++lineNo) {
        const std::string_view word = WordOfLine(line);
        if (word.empty())
            continue;
        // Membership is read from the untrimmed line's first byte, so an indented word belongs to
        // the family of the last headword above it; the line cannot be empty here because its word
        // is not.
        const bool member = IsBlank(line.front());
        if (member && words.Words.empty())
            throw ELevelList(LeftOut(quoted + ", line " + std::to_string(lineNo) +
                                     ": a family member comes before any headword"));
        // Families-1 is the current family: headword "go" and members "goes" and "went" get 0, and
        // the next headword gets 1. The check above keeps Families at 1 or more before it is used.
        if (!member)
            ++words.Families;
        // Once one member is seen, the list stays a family list.
        words.FamilyList = words.FamilyList || member;
        // Repeated words are kept here; TLevelSet::Add keeps only the first.
        words.Words.emplace_back(word);
        words.FamilyOf.push_back(words.Families - 1);
    }
    if (words.Words.empty())
        throw ELevelList(LeftOut(quoted + " holds no word"));
    return words;
}

TLevelSource LevelSourceOf(const std::string &list, const std::filesystem::path &shippedFolder)
{
    std::string path = list;
    std::error_code error;
    // Only a bare name that is not a regular file where it stands is looked for in shippedFolder,
    // first as given, then with ".txt". A failed check fills error instead of throwing and counts
    // as "not a file". The name is the stem, so "top-1000.txt" gives "top-1000".
    if (!list.empty() && list.find('/') == std::string::npos &&
        !std::filesystem::is_regular_file(list, error) && !shippedFolder.empty())
        for (const std::string &candidate : {list, list + ".txt"})
            if (std::filesystem::is_regular_file(shippedFolder / candidate, error)) {
                path = (shippedFolder / candidate).string();
                break;
            }
    return TLevelSource{path, std::filesystem::path(path).stem().string()};
}

std::vector<TLevelSource> GradedBands(const std::filesystem::path &shippedFolder)
{
    std::vector<TLevelSource> bands;
    // Existence is not checked here; a missing band is reported when LoadLevelSet cannot read it.
    for (const char *thousands : {"1", "2", "3", "5", "10"})
        bands.push_back(TLevelSource{(shippedFolder / ("top-" + std::string(thousands) + "000.txt")).string(),
                                     std::string(thousands) + "k"});
    return bands;
}

void TLevelSet::Add(const TLevelSource &source, const TLevelListWords &words)
{
    const uint16_t level = static_cast<uint16_t>(FNames.size());
    FNames.push_back(source.Name);
    FPaths.push_back(source.Path);
    FFamilyLists.push_back(words.FamilyList);
    for (size_t i = 0; i < words.Words.size(); ++i) {
        const std::string &word = words.Words[i];
        const uint64_t hash = UpperHash(word);
        const auto matches = [&](uint32_t at) { return UpperEqual(FText.c_str() + FWordAt[at], word); };
        // A word already held, whether by an easier list or earlier in this one, keeps its first
        // level and family.
        if (FIndex.Find(hash, matches) != TOpenIndex::kNone)
            continue;  // an easier list, or this one before, holds it
        // FWordAt, FPlaces and FHashes grow together, so one position indexes all three.
        const auto position = static_cast<uint32_t>(FPlaces.size());
        FWordAt.push_back(static_cast<uint32_t>(FText.size()));
        // Each word is followed by a NUL so that UpperEqual can read FText.c_str() plus an offset
        // as one word.
        FText.append(word).push_back('\0');
        // Families are numbered over the whole set. If list 0 has 3 families, family 0 of list 1
        // becomes 3.
        FPlaces.push_back(TLevelPlace{level, FFamilies + words.FamilyOf[i]});
        FHashes.push_back(hash);
        FIndex.Insert(hash, position, [this](uint32_t at) { return FHashes[at]; });
    }
    // Every family of the list is counted, even one whose words were all skipped, so the numbering
    // stays in step with FamilyOf.
    FFamilies += words.Families;
}

const TLevelPlace *TLevelSet::Find(std::string_view word) const
{
    const uint32_t at = FIndex.Find(UpperHash(word), [&](uint32_t position) {
        return UpperEqual(FText.c_str() + FWordAt[position], word);
    });
    // The pointer is into FPlaces, which a later Add may reallocate.
    return at == TOpenIndex::kNone ? nullptr : &FPlaces[at];
}

namespace {

/// The file `path` names, as device and inode; false when it cannot be told.
bool FileIdentity(const std::string &path, std::pair<dev_t, ino_t> &identity)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return false;
    identity = {info.st_dev, info.st_ino};
    return true;
}

}  // namespace

TLevelSet LoadLevelSet(const std::vector<TLevelSource> &sources, TEncodingChoice encoding,
                       const TMessageSink &onMessage, bool &complete)
{
    TLevelSet set;
    complete = true;
    // Lists are told apart by device and inode, so the same file reached by two paths is caught.
    std::vector<std::pair<dev_t, ino_t>> read;
    const auto report = [&](const std::string &message) {
        complete = false;
        if (onMessage)
            onMessage(message);
    };
    for (const TLevelSource &source : sources) {
        // Size counts only lists that were added, so skipped sources do not use up the kMostLevels
        // places.
        if (set.Size() == kMostLevels) {
            report("At most " + std::to_string(kMostLevels) + " level lists can be used; \"" + source.Path +
                   "\" is left out!");
            continue;
        }
        std::pair<dev_t, ino_t> identity;
        // When stat fails, the identity is unknown: the source is not checked for repeats and is
        // simply read.
        const bool known = FileIdentity(source.Path, identity);
        if (known && std::find(read.begin(), read.end(), identity) != read.end()) {
            report("Level list \"" + source.Path +
                   "\" is given twice; it is used once, where it came first!");
            continue;
        }
        std::string text;
        // Any std::exception from reading is reported as a list left out. Parse errors are caught
        // apart so that their own message, naming the line, is shown.
        try {
            text = ReadWordListText(source.Path, encoding);
        } catch (const std::exception &) {
            report("Can't load level list \"" + source.Path + "\"; the list is left out!");
            continue;
        }
        try {
            set.Add(source, ParseLevelList(text, source.Path));
        } catch (const ELevelList &error) {
            report(error.what());
            continue;
        }
        // The identity is recorded only once Add has succeeded, so a repeat of a list that failed
        // is read and reported again.
        if (known)
            read.push_back(identity);
    }
    return set;
}
