// Shipped word lists: lookup by bare name and the listing of --list-wordlists.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <vector>

#include "MarkCli/ShippedWordLists.h"

namespace fs = std::filesystem;

// The hint is shown right after a "Can't load" message for the word list (see
// IsWordListLoadFailure).
const char *const kWordListHint =
    "A word list that comes with the program is named without folder, as in --wordlist top-2000;\n"
    "ostrelle-mark --list-wordlists shows them.";

namespace {

bool IsFile(const fs::path &path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Counts '\n' bytes in 64 KiB chunks, plus one for a last line without a line break: "a\nb" gives
// 1 + 1 = 2. An empty or unreadable file gives 0, because `last` keeps its '\n'.
size_t LineCount(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    size_t lines = 0;
    char last = '\n';
    // The final short chunk makes read() fail, but gcount() still reports its bytes, so they are
    // counted before the loop ends.
    for (char buffer[65536]; in.read(buffer, sizeof buffer) || in.gcount() > 0;) {
        lines += std::count(buffer, buffer + in.gcount(), '\n');
        last = buffer[in.gcount() - 1];
    }
    return lines + (last != '\n' ? 1 : 0);
}

/// Names in byte order, except that runs of digits compare by their value.
bool NaturalLess(const std::string &a, const std::string &b)
{
    // Digit runs compare by length first, then bytewise: "top-2000" against "top-10000" compares a
    // 4-digit run with a 5-digit run, so top-2000 comes first.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            const size_t endA = a.find_first_not_of("0123456789", i),
                         endB = b.find_first_not_of("0123456789", j);
            const std::string numberA = a.substr(i, endA - i), numberB = b.substr(j, endB - j);
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (numberA != numberB)
                return numberA < numberB;
            i += numberA.size();
            j += numberB.size();
        } else if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        else
            ++i, ++j;
    }
    // When one name is a prefix of the other, the one with fewer bytes left comes first. Equal
    // names give false, as std::sort requires.
    return a.size() - i < b.size() - j;
}

}  // namespace

std::string ResolveWordList(const std::string &name, const fs::path &folder)
{
    // An empty name, a name with a folder, an existing file or a missing shipped folder each pass
    // through unchanged.
    if (name.empty() || name.find('/') != std::string::npos || folder.empty() || IsFile(name))
        return name;
    // The exact name is tried before the name with ".txt" added.
    for (const std::string &candidate : {name, name + ".txt"})
        if (IsFile(folder / candidate))
            return (folder / candidate).string();
    return name;
}

bool IsWordListLoadFailure(const std::string &message, const std::string &wordListPath)
{
    // Only an exact match of the engine's message text counts.
    return message == "Can't load \"" + wordListPath + "\"!";
}

std::string ShippedWordListReport(const fs::path &folder)
{
    std::vector<std::string> names;
    // With an error_code, a missing or unreadable folder throws nothing and simply yields no
    // names.
    std::error_code error;
    if (!folder.empty())
        for (const auto &entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".txt" && IsFile(entry.path()))
                names.push_back(entry.path().filename().string());
    if (names.empty())
        return "No word lists come with this program" +
            (folder.empty() ? std::string(".\n") : " in " + folder.string() + ".\n");
    std::sort(names.begin(), names.end(), NaturalLess);
    std::string report = "Word lists in " + folder.string() + ":\n";
    for (const std::string &name : names) {
        const std::string stem = fs::path(name).stem().string();
        const std::string lines = std::to_string(LineCount(folder / name));
        // The stem is padded to 12 columns (at least one space) and the count right-aligned in 6:
        // "top-2000" gets 4 spaces, "2000" gets 2 more.
        report += "  " + stem + std::string(stem.size() < 12 ? 12 - stem.size() : 1, ' ') +
            std::string(lines.size() < 6 ? 6 - lines.size() : 0, ' ') + lines + " lines\n";
    }
    return report;
}
