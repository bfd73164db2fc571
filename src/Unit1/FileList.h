// TFileList: the Qt-free model behind the file list of the window: the listed paths with
// their check marks, SelectedCount, the filter and the duplicate rule. The window only
// mirrors it in its list widget. Tested by filelist_test.cpp and tst_form1_filelist.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ComFunc/AnsiCase.h"  // TrimControl

/// The names of the entries directly in `folder` (files and sub-folders, hidden ones included)
/// that contain ".txt" or ".seg", in the order of NameOrderLess. An unreadable folder gives none.
std::vector<std::string> ListMatchingEntries(const std::string &folder);

/// Whether the name `a` comes before `b` as a file manager lists them: the letters A to Z with
/// their case ignored, runs of digits compared by their value ("2" before "10"), and names that
/// are equal so compared in byte order.
bool NameOrderLess(std::string_view a, std::string_view b);

/// `folder` and `name` joined with "/" (no second "/" after a folder that ends with one).
std::string JoinPath(const std::string &folder, const std::string &name);

/// True when `pattern` matches anywhere in `subject`, letter case ignored. Raises ERegExpr.
bool MatchesFilter(const std::string &pattern, const std::string &subject);

class TFileList {
public:
    struct TEntry {
        std::string Path;  // full path, raw bytes
        bool Checked = true;
    };

    /// Number of lines.
    size_t Count() const { return FEntries.size(); }
    bool Empty() const { return FEntries.empty(); }
    const TEntry &At(size_t index) const { return FEntries.at(index); }

    /// The index of the line equal to `path` byte for byte, if any.
    std::optional<size_t> IndexOf(const std::string &path) const;
    /// Appends `path` as a checked line; false (and nothing added) when it is already listed.
    bool Add(const std::string &path);
    /// Empties the list; SelectedCount keeps its value.
    void Clear() { FEntries.clear(); }

    void SetChecked(size_t index, bool checked) { FEntries.at(index).Checked = checked; }
    /// Sets the mark of every line to `checked`.
    void SetAllChecked(bool checked);
    /// The number of checked lines, counted now.
    int32_t CountChecked() const;

    /// Unchecks every line, then checks line by line those that match `pattern` (trimmed).
    /// A pattern error is raised at the line where it occurs, leaving the marks of the earlier
    /// lines as the filter gave them. SelectedCount is untouched.
    void ApplyFilter(const std::string &pattern);
    /// The last checked line, if any.
    std::optional<size_t> LastChecked() const;

    /// The number of checked lines as last recounted.
    int32_t SelectedCount() const { return FSelectedCount; }
    void SetSelectedCount(int32_t count) { FSelectedCount = count; }
    /// SelectedCount := CountChecked; returns it.
    int32_t Recount();

    /// "N file(s) selected, M file(s) in the list." with N = SelectedCount.
    std::string CountsText() const;
    /// True when SelectedCount is at least 1 and the word-list path is not blank.
    bool CanMark(const std::string &wordListPath) const;

private:
    std::vector<TEntry> FEntries;
    int32_t FSelectedCount = 0;
};
