// TFileList and the file-list helpers: listing a folder, joining paths, the filter match.
#include "Unit1/FileList.h"

#include <filesystem>
#include <system_error>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/RegExpr.h"

std::vector<std::string> ListMatchingEntries(const std::string &folder)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.find(".txt") != std::string::npos || name.find(".seg") != std::string::npos)
            names.push_back(std::move(name));
    }
    return names;
}

std::string JoinPath(const std::string &folder, const std::string &name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool MatchesFilter(const std::string &pattern, const std::string &subject)
{
    TRegExpr expression;
    expression.SetModifierI(true);
    expression.SetExpression(pattern);
    return expression.Exec(subject);
}

std::optional<size_t> TFileList::IndexOf(const std::string &path) const
{
    for (size_t i = 0; i < FEntries.size(); ++i)
        if (FEntries[i].Path == path)
            return i;
    return std::nullopt;
}

bool TFileList::Add(const std::string &path)
{
    if (IndexOf(path))
        return false;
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
    for (size_t i = FEntries.size(); i-- > 0;)
        if (FEntries[i].Checked)
            return i;
    return std::nullopt;
}

int32_t TFileList::Recount()
{
    FSelectedCount = CountChecked();
    return FSelectedCount;
}

std::string TFileList::CountsText() const
{
    return std::to_string(FSelectedCount) + " file(s) selected, " + std::to_string(FEntries.size()) +
        " file(s) in the list.";
}

bool TFileList::CanMark(const std::string &wordListPath) const
{
    return FSelectedCount >= 1 && !TrimControl(wordListPath).empty();
}
