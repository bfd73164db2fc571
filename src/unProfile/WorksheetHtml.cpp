// The worksheet as a printable page: one table whose head (the title, the coverage, the column
// headings) is repeated at the top of every printed page, and whose rows never break across pages.
#include <cstdint>
#include <string>
#include <vector>

#include "unProfile/HtmlText.h"
#include "unProfile/ReportOutput.h"
#include "unProfile/Worksheet.h"

namespace {

// The fixed table layout gives each col its width, and the sentence column takes what is left.
// Under print, display: table-header-group repeats the thead on every page and break-inside: avoid
// keeps each row on one page. print-color-adjust keeps the heading and mark backgrounds when
// printed.
const char *const kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10pt; color: #111; margin: 1.5em; }
table { border-collapse: collapse; width: 100%; table-layout: fixed; }
th, td { border: 1px solid #999; padding: 4px 6px; text-align: left; vertical-align: top;
         overflow-wrap: break-word; }
thead tr.head th { border: none; padding: 0 0 6px; font-weight: normal; }
thead tr.head .title { font-size: 14pt; font-weight: bold; margin-right: 1em; }
thead tr.columns th { background: #e8eef7; }
col.number { width: 2.6em; } col.word { width: 15%; } col.pos { width: 5.6em; }
col.definition { width: 26%; } col.mine { width: 15%; }
td.n { text-align: right; white-space: nowrap; }
td.word { font-weight: bold; }
td.mine { height: 2.4em; }
mark { background: #ffe066; color: inherit; font-weight: bold; padding: 0 1px; }
@media print {
  body { margin: 0; font-size: 9pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; page-break-inside: avoid; }
}
@page { margin: 1.2cm; }
)";

/// "91.2%" or "–" without running words.
std::string CoverageText(const std::optional<double> &coverage)
{
    // An empty coverage means the run had no running words, as MakeWorksheet sets it.
    return coverage ? Percent(*coverage) : "\xE2\x80\x93";
}

void AppendHead(TReportOutput &html, const TWorksheet &worksheet)
{
    // The six cols are in the same order as the cells of each body row, and the head row spans all
    // six with colspan.
    html.Append(
        "<colgroup><col class=\"number\"><col class=\"word\"><col class=\"pos\"><col class=\"definition\">"
        "<col class=\"sentence\"><col class=\"mine\"></colgroup>\n");
    html.Append("<thead><tr class=\"head\"><th colspan=\"6\"><span class=\"title\">");
    // The title is passed as UTF-8, whatever the encoding of the run's files.
    AppendText(html, worksheet.Title, true);
    html.Append("</span><span class=\"coverage\" id=\"coverage\">");
    // The count is that of the words actually chosen, which may be fewer than asked when the
    // glossary is shorter.
    html.AppendNumber(static_cast<int64_t>(worksheet.Words.size()));
    html.Append(" word(s) to learn before reading: they bring the text's coverage from ");
    html.Append(CoverageText(worksheet.Coverage));
    html.Append(" to ");
    html.Append(CoverageText(worksheet.CoverageWith));
    html.Append(".</span></th></tr>\n<tr class=\"columns\"><th>#</th><th>Word</th><th>Part of speech</th>"
                "<th>Definition</th><th>First sentence</th><th>My language</th></tr></thead>\n");
}

}  // namespace

bool WriteWorksheetHtml(const TProfile &profile, const TWorksheet &worksheet, const TReportSink &sink)
{
    TReportOutput html(sink);
    html.Append("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    AppendText(html, worksheet.Title, true);
    html.Append("</title>\n<style>");
    html.Append(kStyle);
    html.Append("</style>\n</head>\n<body>\n<table id=\"worksheet\">\n");
    AppendHead(html, worksheet);
    html.Append("<tbody>\n");
    TShownSentence shown;
    int64_t number = 0;
    for (const TWorksheetWord &word : worksheet.Words) {
        const TGlossaryEntry &entry = *word.Entry;
        // The word and its sentence are written in the encoding of the file the word first
        // occurred in.
        const bool utf8 = profile.Utf8(entry.FirstFile);
        html.Append("<tr><td class=\"n\">");
        html.AppendNumber(++number);
        html.Append("</td><td class=\"word\">");
        AppendText(html, entry.Word, utf8);
        html.Append("</td><td class=\"pos\">");
        // Without a definition, the part-of-speech and definition cells stay empty but are still
        // written, so every row keeps six columns.
        if (word.Definition)
            html.Append(PartOfSpeechAbbreviation(word.Definition->Pos));
        html.Append("</td><td class=\"definition\">");
        if (word.Definition)
            AppendText(html, word.Definition->Text, true);
        html.Append("</td><td class=\"sentence\">");
        // The sentence whole: a printed worksheet row may run over several lines.
        AppendMarkedSentence(html, entry.FirstSentence, entry.Word, utf8, entry.FirstAt, SIZE_MAX, shown);
        html.Append("</td><td class=\"mine\"></td></tr>\n");
        // When EndRow fails, writing stops at once and the document is left unfinished.
        if (!html.EndRow())
            return false;
    }
    html.Append("</tbody></table>\n</body>\n</html>\n");
    // Reached only when every row was accepted; the result is End's.
    return html.End();
}
