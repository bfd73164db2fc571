// The profile as one self-contained HTML page that reads and prints without scripts.
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "unProfile/ProfileReport.h"
#include "unProfile/ProfileText.h"
#include "unProfile/ReportOutput.h"

namespace {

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

/// Appends text that is already UTF-8 with the five HTML-special characters escaped.
void AppendEscaped(std::string &html, std::string_view text)
{
    size_t plain = 0;  // where the run of bytes not yet appended begins
    for (size_t at = 0; at < text.size(); ++at) {
        const char *escape;
        switch (text[at]) {
        case '&':
            escape = "&amp;";
            break;
        case '<':
            escape = "&lt;";
            break;
        case '>':
            escape = "&gt;";
            break;
        case '"':
            escape = "&quot;";
            break;
        case '\'':
            escape = "&#39;";
            break;
        default:
            continue;
        }
        html.append(text, plain, at - plain).append(escape);
        plain = at + 1;
    }
    html.append(text, plain);
}

/// Appends input bytes shown as text: decoded, then escaped. Printable ASCII shows as it is.
void AppendText(std::string &html, std::string_view bytes, bool utf8)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        AppendEscaped(html, bytes);
    else
        AppendEscaped(html, DisplayText(bytes, utf8));
}

/// Appends a sentence with every place of its new words in a <mark>.
void AppendMarkedSentence(std::string &html, std::string_view sentence, std::string_view newWords, bool utf8)
{
    size_t at = 0;
    for (const TByteSpan &span : NewWordSpans(sentence, newWords)) {
        AppendText(html, sentence.substr(at, span.Begin - at), utf8);
        html += "<mark>";
        AppendText(html, sentence.substr(span.Begin, span.End - span.Begin), utf8);
        html += "</mark>";
        at = span.End;
    }
    AppendText(html, sentence.substr(at), utf8);
}

std::string Number(int64_t number)
{
    return std::to_string(number);
}

std::string Percent(double fraction)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", std::clamp(fraction, 0.0, 1.0) * 100.0);
    return text;
}

void AppendBar(std::string &html, double fraction)
{
    html += "<span class=\"bar\"><span style=\"width:" + Percent(fraction) + "\"></span></span>";
}

void AppendCountsCells(std::string &html, const TProfileCounts &counts)
{
    for (int64_t value : {counts.Sentences, counts.RunningWords, counts.NewTokens, counts.DistinctNew})
        html += "<td class=\"n\">" + Number(value) + "</td>";
    html += "<td class=\"coverage\">";
    AppendBar(html, Coverage(counts).value_or(0.0));
    html += CoverageText(counts) + "</td>";
    for (int64_t value : counts.ByNewCount)
        html += "<td class=\"n\">" + Number(value) + "</td>";
}

void AppendRun(std::string &html, const TProfile &profile)
{
    const TRunInfo &run = profile.Run;
    html += "<table class=\"run\" id=\"run\"><tbody>";
    html += "<tr><th>Date</th><td>";
    AppendEscaped(html, run.Date);
    html += "</td></tr><tr><th>Word list</th><td>";
    AppendEscaped(html, DisplayName(run.WordListPath));
    html += " (" + Number(run.WordListSize) + " words)</td></tr>";
    html += "<tr><th>Files</th><td>" + Number(static_cast<int64_t>(profile.Files.size())) + "</td></tr>";
    html += "<tr><th>Seconds</th><td>";
    AppendEscaped(html, run.Seconds);
    html += "</td></tr></tbody></table>\n";
}

void AppendFiles(std::string &html, const TProfile &profile)
{
    html += "<h2>Files</h2>\n<table id=\"files\"><thead><tr><th>File</th><th class=\"n\">Sentences</th>"
            "<th class=\"n\">Running words</th><th class=\"n\">New-word tokens</th>"
            "<th class=\"n\">Distinct new words</th><th>Coverage</th><th class=\"n\">0 new</th>"
            "<th class=\"n\">1 new</th><th class=\"n\">2 new</th><th class=\"n\">3+ "
            "new</th></tr></thead>\n<tbody>\n";
    for (const TFileProfile &file : profile.Files) {
        html += "<tr><td title=\"";
        AppendEscaped(html, DisplayName(file.Path));
        html += "\">";
        AppendEscaped(html, DisplayName(file.Name));
        html += "</td>";
        AppendCountsCells(html, file.Counts);
        html += "</tr>\n";
    }
    html += "</tbody>\n<tfoot><tr class=\"total\"><th>All files</th>";
    AppendCountsCells(html, profile.Total);
    html += "</tr></tfoot></table>\n";
}

void AppendChart(std::string &html, const TProfile &profile)
{
    html += "<h2>Sentences by number of new words</h2>\n<table class=\"chart\" id=\"chart\"><tbody>\n";
    const int64_t most = std::max<int64_t>(
        1, *std::max_element(profile.Total.ByNewCount.begin(), profile.Total.ByNewCount.end()));
    const double all = static_cast<double>(std::max<int64_t>(1, profile.Total.Sentences));
    for (size_t i = 0; i < kNewCountClasses; ++i) {
        const int64_t count = profile.Total.ByNewCount[i];
        html += "<tr><th>" + std::string(NewCountClassName(i)) + " new</th><td>";
        AppendBar(html, static_cast<double>(count) / static_cast<double>(most));
        html += "</td><td class=\"n\">" + Number(count) + "</td><td class=\"n\">" +
            Percent(static_cast<double>(count) / all) + "</td></tr>\n";
    }
    html += "</tbody></table>\n";
}

void AppendGlossary(TReportOutput &output, const TProfile &profile)
{
    std::string &html = output.Text();
    html += "<h2>New words</h2>\n<table id=\"glossary\"><thead><tr><th>Word</th><th>Base form</th>"
            "<th class=\"n\">Occurrences</th><th class=\"n\">Sentences</th><th class=\"n\">Files</th>"
            "<th>First sentence</th><th>File</th><th class=\"n\">Line</th></tr></thead>\n<tbody>\n";
    const size_t shown = std::min(profile.Glossary.size(), kReportGlossaryRows);
    for (size_t i = 0; i < shown; ++i) {
        const TGlossaryEntry &entry = profile.Glossary[i];
        const bool utf8 = profile.Utf8(entry.FirstFile);
        html += "<tr><td class=\"word\">";
        AppendText(html, entry.Word, utf8);
        html += "</td><td>";
        AppendText(html, entry.BaseForm, utf8);
        html += "</td><td class=\"n\">" + Number(entry.Occurrences) + "</td><td class=\"n\">" +
            Number(entry.Sentences) + "</td><td class=\"n\">" + Number(entry.Files) +
            "</td><td class=\"sentence\">";
        AppendMarkedSentence(html, entry.FirstSentence, entry.Word, utf8);
        html += "</td><td>";
        AppendEscaped(html, DisplayName(profile.Files[entry.FirstFile].Name));
        html += "</td><td class=\"n\">" + Number(entry.FirstLine) + "</td></tr>\n";
        output.EndRow();
    }
    html += "</tbody></table>\n";
    if (profile.Glossary.size() > shown)
        html += "<p class=\"note\" id=\"glossary-more\">" +
            Number(static_cast<int64_t>(profile.Glossary.size() - shown)) +
            " more rows are in the CSV file.</p>\n";
}

void AppendReadable(TReportOutput &output, const TProfile &profile)
{
    std::string &html = output.Text();
    const TSentenceStore &readable = profile.Kept[1];
    const int64_t total = profile.Total.ByNewCount[1];
    const size_t shown = std::min(readable.Size(), kReportReadableRows);
    html += "<h2>Readable sentences (exactly one new word)</h2>\n<p class=\"note\">" + Number(total) +
        " sentence(s)";
    if (static_cast<int64_t>(shown) < total)
        html += ", the first " + Number(static_cast<int64_t>(shown)) + " shown";
    html += ".</p>\n<table id=\"readable\"><thead><tr><th>File</th><th class=\"n\">Line</th><th>Sentence</th>"
            "<th>New word</th></tr></thead>\n<tbody>\n";
    for (size_t i = 0; i < shown; ++i) {
        const TKeptSentence sentence = readable.At(i);
        const bool utf8 = profile.Utf8(sentence.File);
        html += "<tr><td>";
        AppendEscaped(html, DisplayName(profile.Files[sentence.File].Name));
        html += "</td><td class=\"n\">" + Number(sentence.Line) + "</td><td class=\"sentence\">";
        AppendMarkedSentence(html, sentence.Sentence, sentence.NewWords, utf8);
        html += "</td><td class=\"word\">";
        AppendText(html, sentence.NewWords, utf8);
        html += "</td></tr>\n";
        output.EndRow();
    }
    html += "</tbody></table>\n";
}

}  // namespace

bool WriteProfileHtml(const TProfile &profile, const TReportSink &sink)
{
    TReportOutput output(sink);
    std::string &html = output.Text();
    html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>Ostrelle: vocabulary profile</title>\n<style>";
    html += kStyle;
    html += "</style>\n</head>\n<body>\n<h1>Vocabulary profile</h1>\n";
    AppendRun(html, profile);
    AppendFiles(html, profile);
    AppendChart(html, profile);
    AppendGlossary(output, profile);
    AppendReadable(output, profile);
    html += "</body>\n</html>\n";
    return output.End();
}

std::string ProfileHtml(const TProfile &profile)
{
    return WholeReport(profile, WriteProfileHtml);
}
