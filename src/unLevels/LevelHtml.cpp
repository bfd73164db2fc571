// The level sections of the profile's page.
#include <string>

#include "unLevels/LevelColours.h"
#include "unLevels/LevelHtml.h"
#include "unLevels/LevelProfile.h"
#include "unProfile/HtmlText.h"

namespace {

/// The CSS class of a word of class `wordClass`: "lvN" for level N (from 0), "off", or nothing.
std::string ClassAttribute(uint16_t wordClass, const TLevelClasses &classes)
{
    // Levels beyond the last colour share its class. With eight colours, level 9 gets "lv7", the
    // same colour LevelColour gives it.
    if (wordClass < classes.Levels)
        return "lv" + std::to_string(std::min<size_t>(wordClass, kLevelColours.size() - 1));
    return wordClass == classes.OffList() ? "off" : "";
}

void AppendNumberCell(TReportOutput &html, int64_t value)
{
    html.Append("<td class=\"n\">");
    html.AppendNumber(value);
    html.Append("</td>");
}

void AppendEmptyCell(TReportOutput &html)
{
    html.Append("<td class=\"n\"></td>");
}

/// The rows of one level table under `label` (a file's name, or "All files").
void AppendTableRows(TReportOutput &html, const TLevelProfile &levels, const TLevelTable &table,
                     const std::string &label, bool total)
{
    // Only the first row of a block shows the label. The later rows get th class "more", whose top
    // border LevelStyle makes transparent, so a file's rows read as one group. The cells follow
    // the same blank rules as the CSV rows.
    const TLevelClasses classes = levels.Classes();
    const int64_t all = table.RunningWords();
    for (uint16_t c = 0; c < classes.Count(); ++c) {
        html.Append(total ? "<tr class=\"total\">" : "<tr>");
        html.Append(c == 0 ? "<th>" : "<th class=\"more\">");
        html.Append(c == 0 ? label : "");
        html.Append("</th><td>");
        const std::string css = ClassAttribute(c, classes);
        if (!css.empty()) {
            html.Append("<span class=\"");
            html.Append(css);
            html.Append("\">");
        }
        AppendText(html, levels.ClassName(c), true);
        if (!css.empty())
            html.Append("</span>");
        html.Append("</td>");
        AppendNumberCell(html, table.Tokens[c]);
        html.Append("<td class=\"n\">");
        if (all > 0)
            html.Append(Percent(static_cast<double>(table.Tokens[c]) / static_cast<double>(all)));
        html.Append("</td><td class=\"n\">");
        if (c < classes.Levels)
            if (const std::optional<double> coverage = table.CumulativeCoverage(c))
                html.Append(Percent(*coverage));
        html.Append("</td>");
        // The not-checked class has no type count shown, and classes without a family list have no
        // family count. Empty cells keep every row at seven cells.
        if (c == classes.NotChecked())
            AppendEmptyCell(html);
        else
            AppendNumberCell(html, table.Types[c]);
        if (c < classes.Levels && levels.FamilyLists[c])
            AppendNumberCell(html, table.Families[c]);
        else
            AppendEmptyCell(html);
        html.Append("</tr>\n");
    }
}

void AppendMarkRow(TReportOutput &html, const std::string &label, const TCoverageMarks &marks, bool total)
{
    html.Append(total ? "<tr class=\"total\"><th>" : "<tr><th>");
    html.Append(label);
    html.Append("</th>");
    // One cell for each mark, in the order of the header's columns: 95%, then 98%.
    for (int64_t words : marks) {
        html.Append("<td class=\"n\">");
        AppendText(html, CoverageMarkText(words), true);
        html.Append("</td>");
    }
    html.Append("</tr>\n");
}

}  // namespace

// One .lvN rule is written per colour. ClassAttribute clamps to the same count, so no word gets a
// class without a rule.
std::string LevelStyle()
{
    std::string style = "\n";
    for (size_t level = 0; level < kLevelColours.size(); ++level)
        style += ".lv" + std::to_string(level) + " { color: " + kLevelColours[level] + "; }\n";
    style += ".off { color: " + std::string(kOffListColour) + R"(; font-weight: bold; }
#levels th.more { border-top-color: transparent; }
#text p { margin: .2em 0; white-space: pre-wrap; max-width: 60em; }
#text .where { color: #666; font-size: 8.5pt; margin-right: .6em; }
#legend span { margin-right: 1.2em; }
)";
    return style;
}

// A negative count is shown as an en dash. Zero means the coverage is already reached. Otherwise
// the word is singular only for 1: "after 1 word", but "after 3 words".
std::string CoverageMarkText(int64_t words)
{
    if (words < 0)
        return "\xE2\x80\x93";
    if (words == 0)
        return "reached";
    return "after " + std::to_string(words) + (words == 1 ? " word" : " words");
}

// Each file's rows go in tbody, and the run's totals in tfoot. The loops run only as far as both
// the tables and the names reach.
void AppendLevelTables(TReportOutput &html, const TProfile &profile, const std::vector<std::string> &names)
{
    const TLevelProfile &levels = *profile.Levels;
    html.Append("<h2>Levels</h2>\n<table id=\"levels\"><thead><tr><th>File</th><th>Level</th>"
                "<th class=\"n\">Tokens</th><th class=\"n\">%</th><th class=\"n\">Cumulative coverage</th>"
                "<th class=\"n\">Types</th><th class=\"n\">Families</th></tr></thead>\n<tbody>\n");
    for (size_t f = 0; f < levels.Files.size() && f < names.size(); ++f)
        AppendTableRows(html, levels, levels.Files[f], names[f], false);
    html.Append("</tbody>\n<tfoot>\n");
    AppendTableRows(html, levels, levels.Total, "All files", true);
    html.Append("</tfoot></table>\n");
    html.Append("<p class=\"note\">The cumulative coverage counts the words of a level and the easier "
                "ones, with the ignored and not checked words, as known.</p>\n");

    html.Append("<h3>Glossary words to learn for 95% and 98% coverage</h3>\n<table id=\"coverage-marks\">"
                "<thead><tr><th>File</th><th class=\"n\">95% (reading with support)</th>"
                "<th class=\"n\">98% (unassisted reading)</th></tr></thead>\n<tbody>\n");
    for (size_t f = 0; f < levels.FileMarks.size() && f < names.size(); ++f)
        AppendMarkRow(html, names[f], levels.FileMarks[f], false);
    html.Append("</tbody>\n<tfoot>\n");
    AppendMarkRow(html, "All files", levels.RunMarks, true);
    html.Append("</tfoot></table>\n<p class=\"note\">Learning the glossary's words from the top; the "
                "glossary marks the rows where the run reaches each.</p>\n");
}

// A row with no glossary class still gets its empty cell, so the glossary's columns stay aligned.
void AppendGlossaryLevelCell(TReportOutput &html, const TProfile &profile, size_t row)
{
    const TLevelProfile &levels = *profile.Levels;
    html.Append("<td class=\"level\">");
    if (row < levels.GlossaryClasses.size()) {
        const uint16_t wordClass = levels.GlossaryClasses[row];
        html.Append("<span class=\"");
        html.Append(ClassAttribute(wordClass, levels.Classes()));
        html.Append("\">");
        AppendText(html, levels.ClassName(wordClass), true);
        html.Append("</span>");
    }
    html.Append("</td>");
}

// The legend has one entry per class in class order. Classes shown plain are marked "(plain)".
void AppendLevelText(TReportOutput &html, const TProfile &profile, const std::vector<std::string> &names)
{
    const TLevelProfile &levels = *profile.Levels;
    const TLevelClasses classes = levels.Classes();
    html.Append("<h2>Text</h2>\n<p id=\"legend\">");
    for (uint16_t c = 0; c < classes.Count(); ++c) {
        const std::string css = ClassAttribute(c, classes);
        html.Append(css.empty() ? "<span>" : "<span class=\"" + css + "\">");
        AppendText(html, levels.ClassName(c), true);
        html.Append(css.empty() ? " (plain)</span>" : "</span>");
    }
    html.Append("</p>\n");
    // This note appears only when there are more levels than colours, and the later levels share
    // the last colour.
    if (LevelColoursShared(classes)) {
        html.Append("<p class=\"note\" id=\"colours-shared\">The levels from the ");
        html.AppendNumber(static_cast<int64_t>(kLevelColours.size()));
        html.Append("th on share one colour.</p>\n");
    }
    html.Append("<div id=\"text\">\n");
    // Each sentence is headed by its file name and line. It is decoded with its own file's
    // encoding.
    for (const TLevelSentence &sentence : levels.Text) {
        const bool utf8 = profile.Utf8(sentence.File);
        html.Append("<p><span class=\"where\">");
        if (sentence.File < names.size())
            html.Append(names[sentence.File]);
        html.Append(":");
        html.AppendNumber(sentence.Line);
        html.Append("</span>");
        size_t at = 0;
        // The spans must be in ascending order and must not overlap, as AddSentence's forward
        // cursor makes them. The text between spans is written plain. For example, "a big dog"
        // with a span [2,5) gives "a " plain, "big" coloured, then " dog" plain.
        for (const TLevelSpan &span : sentence.Spans) {
            AppendText(html, std::string_view(sentence.Text).substr(at, span.Begin - at), utf8);
            html.Append("<span class=\"");
            html.Append(ClassAttribute(span.Class, classes));
            html.Append("\">");
            AppendText(html, std::string_view(sentence.Text).substr(span.Begin, span.End - span.Begin), utf8);
            html.Append("</span>");
            at = span.End;
        }
        AppendText(html, std::string_view(sentence.Text).substr(at), utf8);
        html.Append("</p>\n");
        if (!html.EndRow())
            break;  // the sink refused a piece: End says so
    }
    html.Append("</div>\n");
    // The sentences beyond the kept limit are only counted, and the count is reported here.
    if (levels.TextLeftOut > 0) {
        html.Append("<p class=\"note\" id=\"text-more\">");
        html.AppendNumber(levels.TextLeftOut);
        html.Append(" more sentence(s) are not shown.</p>\n");
    }
}
