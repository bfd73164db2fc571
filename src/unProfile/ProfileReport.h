// The two files of a profile: the self-contained HTML report and the glossary as CSV, and saving
// them as result files are saved. Tested by tests/unProfile/ProfileReportTest.cpp and, rendered in
// a browser, by tests/unProfile/ProfileHtmlBrowserTest.cpp.
#pragma once

#include <string>

#include "unOstrelle/unOstrelle.h"
#include "unProfile/Profile.h"

/// The most glossary rows and readable sentences that the HTML report shows.
inline constexpr size_t kReportGlossaryRows = 5000;
inline constexpr size_t kReportReadableRows = 1000;

/// The whole glossary as CSV: UTF-8 with a byte-order mark, one header row, CR LF after every row,
/// fields quoted as RFC 4180 asks. A text that a spreadsheet would take for a formula (beginning
/// with "=", "+", "-" or "@") gets an apostrophe in front.
std::string ProfileCsv(const TProfile &profile);
/// One HTML page, UTF-8, with its style inside and no scripts: the run, the per-file table with
/// coverage bars and the run's total, the sentences by number of new words, the glossary and the
/// readable sentences with their new word highlighted.
std::string ProfileHtml(const TProfile &profile);

/// Writes `bytes` to `path` as result files are written (complete or not at all), unless `path` is one
/// of the files `profile` was made from: then reports "Can't save results to "PATH", it is WHAT!".
/// On failure reports "Can't save results to "PATH", please check whether the folder is writable!".
/// False when nothing was written.
bool SaveReportFile(const TProfile &profile, const std::string &path, const std::string &bytes,
                    const TMessageSink &onMessage);
/// Saves NAME.html and NAME.csv; false when either could not be saved. When either would replace a
/// file of the run, neither is written.
bool SaveProfile(const TProfile &profile, const std::string &name, const TMessageSink &onMessage);
