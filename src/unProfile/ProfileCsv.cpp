// The glossary as CSV, and saving the report files.
#include <optional>
#include <string_view>

#include "unOstrelle/Utf8.h"
#include "unOstrelle/WordList.h"
#include "unProfile/ProfileReport.h"
#include "unProfile/ProfileText.h"

namespace {

/// Appends one field of input bytes, shown as DisplayText shows them, quoted when it holds a
/// comma, a quote, a line break, a TAB or blanks at an end; a text that a spreadsheet would read
/// as a formula is kept text by an apostrophe. `shown` is a buffer kept from field to field.
void AppendField(std::string &row, std::string_view bytes, bool utf8, std::string &shown)
{
    shown.clear();
    if (!bytes.empty() && (bytes[0] == '=' || bytes[0] == '+' || bytes[0] == '-' || bytes[0] == '@'))
        shown += '\'';
    AppendDisplayText(shown, bytes, utf8);
    const bool quoted = shown.find_first_of(",\"\r\n\t") != std::string::npos ||
        (!shown.empty() && (shown.front() == ' ' || shown.back() == ' '));
    if (!quoted) {
        row += shown;
        return;
    }
    row += '"';
    for (size_t at = 0;;) {
        const size_t quote = shown.find('"', at);
        row.append(shown, at, quote == std::string::npos ? std::string::npos : quote + 1 - at);
        if (quote == std::string::npos)
            break;
        row += '"';
        at = quote + 1;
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
    // Room for every row at once (a little more than its bytes), so the text is not copied as it grows.
    size_t room = 128;
    for (const TGlossaryEntry &entry : profile.Glossary)
        room += (entry.Word.size() + entry.BaseForm.size() + entry.FirstSentence.size()) * 9 / 8 + 80;
    std::string csv, shown;
    csv.reserve(room);
    csv += "\xEF\xBB\xBFWord,Base form,Occurrences,Sentences,Files,First sentence,File,Line\r\n";
    for (const TGlossaryEntry &entry : profile.Glossary) {
        const bool utf8 = profile.Utf8(entry.FirstFile);
        AppendField(csv, entry.Word, utf8, shown);
        csv += ',';
        AppendField(csv, entry.BaseForm, utf8, shown);
        csv += ',';
        AppendNumber(csv, entry.Occurrences);
        csv += ',';
        AppendNumber(csv, entry.Sentences);
        csv += ',';
        AppendNumber(csv, entry.Files);
        csv += ',';
        AppendField(csv, entry.FirstSentence, utf8, shown);
        csv += ',';
        const std::string &name = profile.Files[entry.FirstFile].Name;
        AppendField(csv, name, ScanText(name).Utf8, shown);
        csv += ',';
        AppendNumber(csv, entry.FirstLine);
        csv += "\r\n";
    }
    return csv;
}

namespace {

/// Whether `path` may be written: false (and reported) when it is a file the profile was made from.
bool MayReplace(const TProfile &profile, const std::string &path, const TMessageSink &onMessage)
{
    const std::optional<std::string> replaced = profile.Protected.Replaced(path);
    if (replaced && onMessage)
        onMessage(RefusedResultMessage(path, *replaced));
    return !replaced;
}

}  // namespace

bool SaveReportFile(const TProfile &profile, const std::string &path, const std::string &bytes,
                    const TMessageSink &onMessage)
{
    if (!MayReplace(profile, path, onMessage))
        return false;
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
    const std::string htmlPath = name + ".html";
    const std::string csvPath = name + ".csv";
    const bool htmlFree = MayReplace(profile, htmlPath, onMessage);
    const bool csvFree = MayReplace(profile, csvPath, onMessage);
    if (!htmlFree || !csvFree)
        return false;
    const bool html = SaveReportFile(profile, htmlPath, ProfileHtml(profile), onMessage);
    const bool csv = SaveReportFile(profile, csvPath, ProfileCsv(profile), onMessage);
    return html && csv;
}
