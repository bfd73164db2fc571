// The level profile's sections of the profile's HTML page: the level tables of every file and of
// the run with the glossary words it takes to reach 95% and 98% coverage, and the text in colour
// by level with its legend. Called by WriteProfileHtml (unProfile/ProfileHtml.cpp) when the
// profile has a level profile; tested through tests/unLevels/LevelRunTest.cpp and, in a
// browser, tests/unProfile/ProfileHtmlBrowserTest.cpp.
#pragma once

#include <string>
#include <vector>

#include "unProfile/Profile.h"
#include "unProfile/ReportOutput.h"

/// The style of the level sections and of the level cells of the glossary.
std::string LevelStyle();
/// Appends the "Levels" section: the level table and the coverage marks; `names` are the files'
/// names as the page shows them.
void AppendLevelTables(TReportOutput &html, const TProfile &profile, const std::vector<std::string> &names);
/// Appends the "Text" section: the kept sentences with each word coloured by its level, and the legend.
void AppendLevelText(TReportOutput &html, const TProfile &profile, const std::vector<std::string> &names);
/// Appends the glossary's level cell of row `row` (its level, coloured as in the text).
void AppendGlossaryLevelCell(TReportOutput &html, const TProfile &profile, size_t row);
/// The text of a coverage mark: "after N word(s)", "reached" or an en dash.
std::string CoverageMarkText(int64_t words);
