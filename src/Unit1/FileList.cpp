// TFileList and the file-list helpers: listing a folder, joining paths, the filter match.
#include "Unit1/FileList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/RegExpr.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char LowerAscii(char c)
{
    // Only ASCII A–Z is lowered, so bytes of other scripts compare by their raw value.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The end of the run of digits that begins at `from`.
size_t DigitRunEnd(std::string_view text, size_t from)
{
    while (from < text.size() && IsDigit(text[from]))
        ++from;
    return from;
}

/// The run of digits `run` without its leading zeros.
std::string_view WithoutLeadingZeros(std::string_view run)
{
    const size_t first = run.find_first_not_of('0');
    // A run of only zeros becomes empty, so "0" and "000" compare equal as zero.
    return first == std::string_view::npos ? std::string_view() : run.substr(first);
}

/// Below, equal to or above 0 as `a` comes before, together with or after `b`, by letters
/// without case and digit runs by value.
int CompareNames(std::string_view a, std::string_view b)
{
    // i and j walk the names separately because digit runs of different lengths are skipped whole.
    // For "file2" and "file10", the letters match, then the runs "2" and "10" differ in length, so
    // "file2" comes first.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const size_t endA = DigitRunEnd(a, i), endB = DigitRunEnd(b, j);
            const std::string_view valueA = WithoutLeadingZeros(a.substr(i, endA - i));
            const std::string_view valueB = WithoutLeadingZeros(b.substr(j, endB - j));
            // With leading zeros gone, a shorter run is a smaller number. Comparing the lengths
            // first, then the digits, orders runs of any length without converting them to
            // integers.
            if (valueA.size() != valueB.size())
                return valueA.size() < valueB.size() ? -1 : 1;
            if (const int order = valueA.compare(valueB); order != 0)
                return order;
            i = endA;
            j = endB;
            continue;
        }
        const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(LowerAscii(b[j]));
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name is a prefix of the other, the shorter one comes first, and 0 means both ran
    // out together.
    return (i < a.size() ? 1 : 0) - (j < b.size() ? 1 : 0);
}

}  // namespace

bool NameOrderLess(std::string_view a, std::string_view b)
{
    const int order = CompareNames(a, b);
    // Names that CompareNames calls equal, such as "a01" and "A1", fall back to byte order, so
    // sorting stays strict. Here "A1" < "a01" because 'A' is below 'a'.
    return order != 0 ? order < 0 : a < b;
}

std::vector<std::string> ListMatchingEntries(const std::string &folder)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // An error in opening or advancing ends the loop quietly, and the names gathered so far are
    // returned, possibly none. The test looks for ".txt" or ".seg" anywhere in the name and is
    // case-sensitive, so "a.txt.bak" is listed but "A.TXT" is not.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.find(".txt") != std::string::npos || name.find(".seg") != std::string::npos)
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(),
              [](const std::string &a, const std::string &b) { return NameOrderLess(a, b); });
    return names;
}

std::string JoinPath(const std::string &folder, const std::string &name)
{
    // A trailing '/' is not doubled, and an empty folder gives "/name".
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool MatchesFilter(const std::string &pattern, const std::string &subject)
{
    // A new case-insensitive expression is built for each call, so ApplyFilter compiles the
    // pattern once per entry.
    TRegExpr expression;
    expression.SetModifierI(true);
    expression.SetExpression(pattern);
    return expression.Exec(subject);
}

std::optional<size_t> TFileList::IndexOf(const std::string &path) const
{
    // Paths are compared as exact bytes, and Add keeps them unique, so the first match is the only
    // one.
    for (size_t i = 0; i < FEntries.size(); ++i)
        if (FEntries[i].Path == path)
            return i;
    return std::nullopt;
}

bool TFileList::Add(const std::string &path)
{
    if (IndexOf(path))
        return false;
    // New entries start checked.
    FEntries.push_back({path, true});
    return true;
}

void TFileList::SetAllChecked(bool checked)
{
    for (TEntry &entry : FEntries)
        entry.Checked = checked;
}

int32_t TFileList::CountChecked() const
{
    int32_t count = 0;
    for (const TEntry &entry : FEntries)
        count += entry.Checked ? 1 : 0;
    return count;
}

void TFileList::ApplyFilter(const std::string &pattern)
{
    SetAllChecked(false);
    const std::string trimmed = TrimControl(pattern);
    for (TEntry &entry : FEntries)
        entry.Checked = MatchesFilter(trimmed, entry.Path);
}

std::optional<size_t> TFileList::LastChecked() const
{
    // i-- > 0 tests before decrementing, so an unsigned index never wraps, and an empty list gives
    // nullopt.
    for (size_t i = FEntries.size(); i-- > 0;)
        if (FEntries[i].Checked)
            return i;
    return std::nullopt;
}

int32_t TFileList::Recount()
{
    // FSelectedCount is a cache that CountsText and CanMark read. Add, SetAllChecked and
    // ApplyFilter leave it alone, so Recount must follow them.
    FSelectedCount = CountChecked();
    return FSelectedCount;
}

std::string TFileList::CountsText() const
{
    // For example, "2 file(s) selected, 5 file(s) in the list."
    return std::to_string(FSelectedCount) + " file(s) selected, " + std::to_string(FEntries.size()) +
        " file(s) in the list.";
}

bool TFileList::CanMark(const std::string &wordListPath) const
{
    // This uses the cached count from the last Recount, not the current checks.
    return FSelectedCount >= 1 && !TrimControl(wordListPath).empty();
}
