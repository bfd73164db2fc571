// The profile as one self-contained HTML page that reads and prints without scripts.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "unLevels/LevelHtml.h"
#include "unLevels/LevelProfile.h"
#include "unOstrelle/Utf8.h"
#include "unProfile/HtmlText.h"
#include "unProfile/ProfileReport.h"
#include "unProfile/ProfileText.h"
#include "unProfile/ReportOutput.h"

namespace {

// Turns a TProfile into one HTML page, streamed piece by piece through a TReportOutput into a
// sink. WriteProfileHtml escapes each file's name once and passes that list to every section,
// which looks names up by file number. It then appends the style sheet, the run, the files, the
// level tables when levels exist, the chart, the glossary and the readable sentences, in that
// order. The glossary and readable loops call EndRow after each row and stop as soon as it returns
// false. The page's result is whatever End reports.
const char *const kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10pt; color: #111; margin: 1.5em; }
h1 { font-size: 16pt; margin: 0 0 .6em; }
h2 { font-size: 12.5pt; margin: 1.6em 0 .5em; break-after: avoid; }
table { border-collapse: collapse; margin-bottom: .6em; }
th, td { border: 1px solid #bbb; padding: 2px 6px; text-align: left; vertical-align: top; }
thead th { background: #e8eef7; }
td.n, th.n { text-align: right; white-space: nowrap; }
tr.total th, tr.total td { background: #f2f2f2; font-weight: bold; }
td.sentence { white-space: pre-wrap; max-width: 44em; }
#glossary td:nth-child(7), #readable td:first-child { white-space: nowrap; }
.bar { display: inline-block; width: 8em; height: .8em; background: #e3e3e3; vertical-align: middle; margin-right: .4em; }
.bar span { display: block; height: 100%; background: #3a7d44; }
.chart .bar { width: 20em; }
.chart .bar span { background: #3465a4; }
tr.reach td { border-top: 2px solid #444; }
.reach-label { font-weight: bold; margin-left: .4em; }
mark { background: #ffe066; color: inherit; font-weight: bold; padding: 0 1px; }
p.note { color: #444; }
@media print {
  body { margin: 0; font-size: 8.5pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  tr { break-inside: avoid; }
  thead { display: table-header-group; }
}
@page { margin: 1.5cm; }
)";

// The outer span's width is fixed by the .bar rule in kStyle. The inner span takes
// Percent(fraction) as its width, so the filled part grows with the fraction.
void AppendBar(TReportOutput &html, double fraction)
{
    html.Append("<span class=\"bar\"><span style=\"width:");
    html.Append(Percent(fraction));
    html.Append("\"></span></span>");
}

/// Appends `value` in a right-aligned cell.
void AppendNumberCell(TReportOutput &html, int64_t value)
{
    html.Append("<td class=\"n\">");
    html.AppendNumber(value);
    html.Append("</td>");
}

// Cells follow the order of the files table's headers: the four counts, then coverage, then one
// cell per ByNewCount class for the 0, 1, 2 and 3+ columns. When Coverage has no value the bar is
// drawn empty, while CoverageText still supplies the text.
void AppendCountsCells(TReportOutput &html, const TProfileCounts &counts)
{
    for (int64_t value : {counts.Sentences, counts.RunningWords, counts.NewTokens, counts.DistinctNew})
        AppendNumberCell(html, value);
    html.Append("<td class=\"coverage\">");
    AppendBar(html, Coverage(counts).value_or(0.0));
    html.Append(CoverageText(counts));
    html.Append("</td>");
    for (int64_t value : counts.ByNewCount)
        AppendNumberCell(html, value);
}

// Date and Seconds go through AppendText and the word list path through NameText. The file count
// is taken from profile.Files.
void AppendRun(TReportOutput &html, const TProfile &profile)
{
    const TRunInfo &run = profile.Run;
    html.Append("<table class=\"run\" id=\"run\"><tbody>");
    html.Append("<tr><th>Date</th><td>");
    AppendText(html, run.Date, true);
    html.Append("</td></tr><tr><th>Word list</th><td>");
    html.Append(NameText(run.WordListPath));
    html.Append(" (");
    html.AppendNumber(run.WordListSize);
    html.Append(" words)</td></tr>");
    html.Append("<tr><th>Files</th><td>");
    html.AppendNumber(static_cast<int64_t>(profile.Files.size()));
    html.Append("</td></tr>");
    html.Append("<tr><th>Seconds</th><td>");
    AppendText(html, run.Seconds, true);
    html.Append("</td></tr></tbody></table>\n");
}

// One row per file in profile order, so names[i] must belong to profile.Files[i]. The full path
// appears as the cell's title and the short name as its text. The totals row in the footer uses
// profile.Total.
void AppendFiles(TReportOutput &html, const TProfile &profile, const std::vector<std::string> &names)
{
    html.Append("<h2>Files</h2>\n<table id=\"files\"><thead><tr><th>File</th><th class=\"n\">Sentences</th>"
                "<th class=\"n\">Running words</th><th class=\"n\">New-word tokens</th>"
                "<th class=\"n\">Distinct new words</th><th>Coverage</th><th class=\"n\">0 new</th>"
                "<th class=\"n\">1 new</th><th class=\"n\">2 new</th><th class=\"n\">3+ "
                "new</th></tr></thead>\n<tbody>\n");
    for (size_t i = 0; i < profile.Files.size(); ++i) {
        const TFileProfile &file = profile.Files[i];
        html.Append("<tr><td title=\"");
        html.Append(NameText(file.Path));
        html.Append("\">");
        html.Append(names[i]);
        html.Append("</td>");
        AppendCountsCells(html, file.Counts);
        html.Append("</tr>\n");
    }
    html.Append("</tbody>\n<tfoot><tr class=\"total\"><th>All files</th>");
    AppendCountsCells(html, profile.Total);
    html.Append("</tr></tfoot></table>\n");
}

void AppendChart(TReportOutput &html, const TProfile &profile)
{
    html.Append("<h2>Sentences by number of new words</h2>\n<table class=\"chart\" id=\"chart\"><tbody>\n");
    // The largest class, never less than 1, sets the full bar length. Counts of 10 and 40 draw
    // bars of 0.25 and 1. An all-zero chart divides by 1 and so draws empty bars.
    const int64_t most = std::max<int64_t>(
        1, *std::max_element(profile.Total.ByNewCount.begin(), profile.Total.ByNewCount.end()));
    // The percentage column divides by all sentences instead, again never by less than 1.
    const double all = static_cast<double>(std::max<int64_t>(1, profile.Total.Sentences));
    for (size_t i = 0; i < kNewCountClasses; ++i) {
        const int64_t count = profile.Total.ByNewCount[i];
        html.Append("<tr><th>");
        html.Append(NewCountClassName(i));
        html.Append(" new</th><td>");
        AppendBar(html, static_cast<double>(count) / static_cast<double>(most));
        html.Append("</td>");
        AppendNumberCell(html, count);
        html.Append("<td class=\"n\">");
        html.Append(Percent(static_cast<double>(count) / all));
        html.Append("</td></tr>\n");
    }
    html.Append("</tbody></table>\n");
}

void AppendGlossary(TReportOutput &html, const TProfile &profile, const std::vector<std::string> &names)
{
    // Where the run reaches each coverage target, learning the words from the top.
    const TCoverageMarks marks = RunCoverageMarks(profile);
    html.Append(profile.Families ? "<h2>New words by family</h2>\n" : "<h2>New words</h2>\n");
    if (profile.Levels) {
        html.Append("<p class=\"note\" id=\"reach\">Learning the words from the top, the run reaches 95% "
                    "coverage ");
        html.Append(CoverageMarkText(marks[0]));
        html.Append(" and 98% ");
        html.Append(CoverageMarkText(marks[1]));
        html.Append(".</p>\n");
    }
    html.Append(profile.Families ? "<table id=\"glossary\"><thead><tr><th>Family</th><th>Members</th>"
                                 : "<table id=\"glossary\"><thead><tr><th>Word</th><th>Base form</th>");
    html.Append("<th class=\"n\">Occurrences</th><th class=\"n\">Sentences</th><th class=\"n\">Files</th>"
                "<th>First sentence</th><th>File</th><th class=\"n\">Line</th>");
    // Families get the coverage-if-learnt column but no level column, so the two flags differ.
    const bool levelled = profile.Levels && !profile.Families;
    if (levelled)
        html.Append("<th>Level</th>");
    if (profile.Levels)
        html.Append("<th class=\"n\">Coverage if learnt</th>");
    const bool defined = !profile.Definitions.empty();
    html.Append(defined ? "<th>Part of speech</th><th>Definition</th></tr></thead>\n<tbody>\n"
                        : "</tr></thead>\n<tbody>\n");
    // Only the first kReportGlossaryRows rows are written here. The note after the table counts
    // the rest.
    const size_t shown = std::min(profile.Glossary.size(), kReportGlossaryRows);
    TShownSentence sentence;
    // Known starts as the running words that are not new tokens and grows by each row's
    // occurrences. Each row therefore shows the coverage if it and every row above it were learnt.
    // For example, 1000 running words with 60 new tokens start at 940, and a first row of 20
    // occurrences brings it to 960.
    int64_t known = profile.Total.RunningWords - profile.Total.NewTokens;
    for (size_t i = 0; i < shown; ++i) {
        PrefetchGlossaryText(profile, i + kGlossaryRowsAhead);
        const TGlossaryEntry &entry = profile.Glossary[i];
        const bool utf8 = profile.Utf8(entry.FirstFile);
        const auto row = static_cast<int64_t>(i) + 1;
        // A 1-based row number equal to a coverage mark gets the reach class, which draws a
        // heavier top border.
        const bool reaches = profile.Levels && (row == marks[0] || row == marks[1]);
        html.Append(reaches ? "<tr class=\"reach\"><td class=\"word\">" : "<tr><td class=\"word\">");
        AppendWord(html, entry.Word, utf8);
        html.Append("</td><td>");
        AppendWord(html, entry.BaseForm, utf8);
        html.Append("</td>");
        AppendNumberCell(html, entry.Occurrences);
        AppendNumberCell(html, entry.Sentences);
        AppendNumberCell(html, entry.Files);
        html.Append("<td class=\"sentence\">");
        // The sentence buffer is declared outside the loop and passed to every row.
        AppendMarkedSentence(html, entry.FirstSentence, profile.FirstWordOf(i), utf8, entry.FirstAt,
                             entry.FirstShown, sentence);
        html.Append("</td><td>");
        html.Append(names[entry.FirstFile]);
        html.Append("</td>");
        AppendNumberCell(html, entry.FirstLine);
        if (levelled)
            AppendGlossaryLevelCell(html, profile, i);
        known += entry.Occurrences;
        if (profile.Levels) {
            html.Append("<td class=\"n coverage-if-learnt\">");
            if (profile.Total.RunningWords > 0)
                html.Append(CoverageIfLearntText(known, profile.Total.RunningWords));
            for (size_t t = 0; t < marks.size(); ++t)
                if (row == marks[t]) {
                    html.Append("<span class=\"reach-label\">");
                    html.Append(t == 0 ? "95%" : "98%");
                    html.Append("</span>");
                }
            html.Append("</td>");
        }
        if (defined) {
            const TDefinition *definition = profile.DefinitionOf(i);
            html.Append("<td class=\"pos\">");
            if (definition)
                html.Append(PartOfSpeechAbbreviation(definition->Pos));
            html.Append("</td><td class=\"definition\">");
            if (definition)
                AppendText(html, definition->Text, true);
            html.Append("</td>");
        }
        html.Append("</tr>\n");
        // When EndRow returns false, this function appends nothing more, neither further rows nor
        // the table's end or the note.
        if (!html.EndRow())
            return;
    }
    html.Append("</tbody></table>\n");
    if (profile.Glossary.size() > shown) {
        html.Append("<p class=\"note\" id=\"glossary-more\">");
        html.AppendNumber(static_cast<int64_t>(profile.Glossary.size() - shown));
        html.Append(" more rows are in the CSV file.</p>\n");
    }
}

void AppendReadable(TReportOutput &html, const TProfile &profile, const std::vector<std::string> &names)
{
    // Total comes from the counts and not the store, because the store may hold fewer sentences
    // than were counted. That gap triggers the "first N shown" wording.
    const TSentenceStore &readable = profile.Kept[1];
    const int64_t total = profile.Total.ByNewCount[1];
    const size_t shown = std::min(readable.Size(), kReportReadableRows);
    html.Append("<h2>Readable sentences (exactly one new word)</h2>\n<p class=\"note\">");
    html.AppendNumber(total);
    html.Append(" sentence(s)");
    if (static_cast<int64_t>(shown) < total) {
        html.Append(", the first ");
        html.AppendNumber(static_cast<int64_t>(shown));
        html.Append(" shown");
    }
    html.Append(
        ".</p>\n<table id=\"readable\"><thead><tr><th>File</th><th class=\"n\">Line</th><th>Sentence</th>"
        "<th>New word</th></tr></thead>\n<tbody>\n");
    TShownSentence part;
    for (size_t i = 0; i < shown; ++i) {
        const TKeptSentence sentence = readable.At(i);
        const bool utf8 = profile.Utf8(sentence.File);
        html.Append("<tr><td>");
        html.Append(names[sentence.File]);
        html.Append("</td>");
        AppendNumberCell(html, sentence.Line);
        html.Append("<td class=\"sentence\">");
        // No first position is given (npos), and every sentence is shown up to
        // kLongestShownSentence. The sentence's NewWords is passed for the new word.
        AppendMarkedSentence(html, sentence.Sentence, sentence.NewWords, utf8, std::string_view::npos,
                             kLongestShownSentence, part);
        html.Append("</td><td class=\"word\">");
        AppendWord(html, sentence.NewWords, utf8);
        html.Append("</td></tr>\n");
        if (!html.EndRow())
            return;
    }
    html.Append("</tbody></table>\n");
}

}  // namespace

// The sections are appended in page order, and every one receives the same names list.
bool WriteProfileHtml(const TProfile &profile, const TReportSink &sink)
{
    // Each file's name is shown and escaped once and copied into the rows that name it.
    std::vector<std::string> names;
    for (const TFileProfile &file : profile.Files)
        names.push_back(NameText(file.Name));
    TReportOutput html(sink);
    html.Append("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                "<title>Ostrelle: vocabulary profile</title>\n<style>");
    html.Append(kStyle);
    if (profile.Levels)
        html.Append(LevelStyle());
    html.Append("</style>\n</head>\n<body>\n<h1>Vocabulary profile</h1>\n");
    AppendRun(html, profile);
    AppendFiles(html, profile, names);
    if (profile.Levels)
        AppendLevelTables(html, profile, names);
    AppendChart(html, profile);
    AppendGlossary(html, profile, names);
    AppendReadable(html, profile, names);
    if (profile.Levels)
        AppendLevelText(html, profile, names);
    html.Append("</body>\n</html>\n");
    // Returns whatever End reports for the whole page.
    return html.End();
}

// Gathers the page WriteProfileHtml produces into one string via WholeReport.
std::string ProfileHtml(const TProfile &profile)
{
    return WholeReport(profile, WriteProfileHtml);
}
