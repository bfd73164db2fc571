// The glossary as CSV, and saving the report files.
#include <string_view>

#include "unOstrelle/WordList.h"
#include "unProfile/ProfileReport.h"
#include "unProfile/ProfileText.h"

namespace {

/// Appends one text field, quoted when it holds a comma, a quote, a line break, a TAB or blanks at
/// an end; a text that a spreadsheet would read as a formula is kept text by an apostrophe.
void AppendField(std::string &row, std::string_view text)
{
    std::string field;
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@'))
        field += '\'';
    field += text;
    const bool quoted = field.find_first_of(",\"\r\n\t") != std::string::npos ||
        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quoted) {
        row += field;
        return;
    }
    row += '"';
    for (char c : field) {
        if (c == '"')
            row += '"';
        row += c;
    }
    row += '"';
}

void AppendNumber(std::string &row, int64_t number)
{
    row += std::to_string(number);
}

}  // namespace

std::string ProfileCsv(const TProfile &profile)
{
    std::string csv = "\xEF\xBB\xBF";
    csv += "Word,Base form,Occurrences,Sentences,Files,First sentence,File,Line\r\n";
    for (const TGlossaryEntry &entry : profile.Glossary) {
        const bool utf8 = profile.Utf8(entry.FirstFile);
        AppendField(csv, DisplayText(entry.Word, utf8));
        csv += ',';
        AppendField(csv, DisplayText(entry.BaseForm, utf8));
        csv += ',';
        AppendNumber(csv, entry.Occurrences);
        csv += ',';
        AppendNumber(csv, entry.Sentences);
        csv += ',';
        AppendNumber(csv, entry.Files);
        csv += ',';
        AppendField(csv, DisplayText(entry.FirstSentence, utf8));
        csv += ',';
        AppendField(csv, DisplayName(profile.Files[entry.FirstFile].Name));
        csv += ',';
        AppendNumber(csv, entry.FirstLine);
        csv += "\r\n";
    }
    return csv;
}

bool SaveReportFile(const std::string &path, const std::string &bytes, const TMessageSink &onMessage)
{
    try {
        ReplaceFile(path, [&bytes](int fd) { return WriteBytes(fd, bytes); });
        return true;
    } catch (const std::exception &) {
        if (onMessage)
            onMessage("Can't save results to \"" + path + "\", please check whether the folder is writable!");
        return false;
    }
}

bool SaveProfile(const TProfile &profile, const std::string &name, const TMessageSink &onMessage)
{
    const bool html = SaveReportFile(name + ".html", ProfileHtml(profile), onMessage);
    const bool csv = SaveReportFile(name + ".csv", ProfileCsv(profile), onMessage);
    return html && csv;
}
