// The two files of a profile: the self-contained HTML report and the glossary as CSV, and saving
// them as result files are saved. Tested by tests/unProfile/ProfileReportTest.cpp and, rendered in
// a browser, by tests/unProfile/ProfileHtmlBrowserTest.cpp.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "unOstrelle/unOstrelle.h"
#include "unProfile/Profile.h"

/// The most glossary rows and readable sentences that the HTML report shows.
inline constexpr size_t kReportGlossaryRows = 5000;
inline constexpr size_t kReportReadableRows = 1000;

/// Takes the bytes of a report in order, a piece at a time; false when it could not take a piece.
using TReportSink = std::function<bool(std::string_view bytes)>;
/// Gives the bytes of one report of `profile` to `sink` in pieces of some hundred KB; false when
/// the sink refused a piece (nothing more is given to it then).
using TReportWriter = bool (*)(const TProfile &profile, const TReportSink &sink);

/// The whole glossary as CSV: UTF-8 with a byte-order mark, one header row, CR LF after every row,
/// fields quoted as RFC 4180 asks. A text that a spreadsheet would take for a formula (beginning
/// with "=", "+", "-" or "@") gets an apostrophe in front.
bool WriteProfileCsv(const TProfile &profile, const TReportSink &sink);
/// One HTML page, UTF-8, with its style inside and no scripts: the run, the per-file table with
/// coverage bars and the run's total, the sentences by number of new words, the glossary and the
/// readable sentences with their new word highlighted.
bool WriteProfileHtml(const TProfile &profile, const TReportSink &sink);
/// The level tables of every file and of the run as CSV (NAME-levels.csv), written as the glossary's
/// CSV is; nothing but the header without a level profile.
bool WriteLevelsCsv(const TProfile &profile, const TReportSink &sink);
/// One field as the CSV files write it: shown as DisplayText shows it, quoted as RFC 4180 asks, a
/// text that a spreadsheet would read as a formula kept text.
std::string CsvField(std::string_view bytes, bool utf8);
/// WriteProfileCsv and WriteProfileHtml as one string.
std::string ProfileCsv(const TProfile &profile);
std::string ProfileHtml(const TProfile &profile);
std::string LevelsCsv(const TProfile &profile);

/// Whether `path` may be written: false, with "Can't save results to "PATH", it is WHAT!" reported,
/// when it is one of the files `profile` was made from.
bool MayWriteReport(const TProfile &profile, const std::string &path, const TMessageSink &onMessage);
/// Writes the report that `write` gives to `path` as result files are written (complete or not at
/// all), unless `path` is one of the files `profile` was made from: then reports "Can't save
/// results to "PATH", it is WHAT!". On failure reports "Can't save results to "PATH", please check
/// whether the folder is writable!". False when nothing was written.
bool SaveReportFile(const TProfile &profile, const std::string &path, TReportWriter write,
                    const TMessageSink &onMessage);
/// The bytes of one report given to a sink, as a TReportWriter gives them, with what it shows bound in.
using TReportBytes = std::function<bool(const TReportSink &sink)>;
/// SaveReportFile for a report that `write` gives.
bool SaveReportFile(const TProfile &profile, const std::string &path, const TReportBytes &write,
                    const TMessageSink &onMessage);
/// Saves NAME.html and NAME.csv, and NAME-levels.csv when the profile has a level profile; false
/// when any could not be saved. When any would replace a file of the run, none is written.
bool SaveProfile(const TProfile &profile, const std::string &name, const TMessageSink &onMessage);
