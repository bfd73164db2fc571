// The glossary as CSV, and saving the report files.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "unOstrelle/BackgroundSync.h"
#include "unOstrelle/Utf8.h"
#include "unOstrelle/WordList.h"
#include "unProfile/ProfileReport.h"
#include "unProfile/ProfileText.h"
#include "unProfile/ReportOutput.h"

namespace {

/// How a field of input bytes is written.
enum class TFieldKind {
    Bare,    // printable ASCII without a comma or a quote: as it is (quoted only for a blank at an end)
    Commas,  // printable ASCII with a comma but no quote: as it is, quoted
    Other,   // anything else: shown as DisplayText shows it, then quoted as it needs
};

/// The kind of a field of these bytes, eight bytes at a time.
TFieldKind FieldKind(std::string_view bytes)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    auto hasZero = [](uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    bool commas = false;
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        uint64_t w;
        std::memcpy(&w, bytes.data() + at, 8);
        const uint64_t below20 = (w - kOnes * 0x20) & ~w & kHighs;  // a byte below 0x20
        const uint64_t above7E = ((w + kOnes) | w) & kHighs;        // a byte above 0x7E
        if (below20 | above7E | hasZero(w ^ (kOnes * '"')))
            return TFieldKind::Other;
        commas = commas || hasZero(w ^ (kOnes * ',')) != 0;
    }
    for (; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c < 0x20 || c > 0x7E || c == '"')
            return TFieldKind::Other;
        commas = commas || c == ',';
    }
    return commas ? TFieldKind::Commas : TFieldKind::Bare;
}

/// Appends one field of input bytes, shown as DisplayText shows them, quoted when it holds a
/// comma, a quote, a line break, a TAB or blanks at an end; a text that a spreadsheet would read
/// as a formula is kept text by an apostrophe. `shown` is a buffer kept from field to field.
void AppendField(std::string &row, std::string_view bytes, bool utf8, std::string &shown)
{
    const bool formula =
        !bytes.empty() && (bytes[0] == '=' || bytes[0] == '+' || bytes[0] == '-' || bytes[0] == '@');
    if (const TFieldKind kind = FieldKind(bytes); kind != TFieldKind::Other) {
        // Shown as it is; quoted for a comma or a blank at an end (an apostrophe in front is no blank).
        const bool quoted = kind == TFieldKind::Commas ||
            (!bytes.empty() && ((bytes.front() == ' ' && !formula) || bytes.back() == ' '));
        if (quoted)
            row += '"';
        if (formula)
            row += '\'';
        row += bytes;
        if (quoted)
            row += '"';
        return;
    }
    shown.clear();
    if (formula)
        shown += '\'';
    AppendDisplayText(shown, bytes, utf8);
    const bool quoted =
        std::any_of(shown.begin(), shown.end(),
                    [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n' || c == '\t'; }) ||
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

}  // namespace

bool WriteProfileCsv(const TProfile &profile, const TReportSink &sink)
{
    // Each file's name is written once as its field with the commas around it (shown as UTF-8
    // when it is, else as Windows-1252) and copied into the rows of its words.
    std::vector<std::string> nameFields;
    std::string shown;
    for (const TFileProfile &file : profile.Files) {
        std::string &field = nameFields.emplace_back(",");
        AppendField(field, file.Name, ScanText(file.Name).Utf8, shown);
        field += ',';
    }
    TReportOutput output(sink);
    std::string &csv = output.Text();
    csv += "\xEF\xBB\xBFWord,Base form,Occurrences,Sentences,Files,First sentence,File,Line\r\n";
    for (const TGlossaryEntry &entry : profile.Glossary) {
        const bool utf8 = profile.Utf8(entry.FirstFile);
        AppendField(csv, entry.Word, utf8, shown);
        csv += ',';
        AppendField(csv, entry.BaseForm, utf8, shown);
        // The three counts with their commas, appended at once.
        char counts[3 * 21 + 4];
        char *at = counts;
        for (const int64_t count : {entry.Occurrences, entry.Sentences, entry.Files}) {
            *at++ = ',';
            at = std::to_chars(at, counts + sizeof counts, count).ptr;
        }
        *at++ = ',';
        csv.append(counts, at);
        AppendField(csv, entry.FirstSentence, utf8, shown);
        csv += nameFields[entry.FirstFile];
        char line[24];
        at = std::to_chars(line, line + sizeof line - 2, entry.FirstLine).ptr;
        *at++ = '\r';
        *at++ = '\n';
        csv.append(line, at);
        output.EndRow();
    }
    return output.End();
}

std::string ProfileCsv(const TProfile &profile)
{
    return WholeReport(profile, WriteProfileCsv);
}

namespace {

/// A report is flushed in the background each time this many more bytes are written.
constexpr size_t kReportSyncBytes = size_t{1} << 20;

/// Whether `path` may be written: false (and reported) when it is a file the profile was made from.
bool MayReplace(const TProfile &profile, const std::string &path, const TMessageSink &onMessage)
{
    const std::optional<std::string> replaced = profile.Protected.Replaced(path);
    if (replaced && onMessage)
        onMessage(RefusedResultMessage(path, *replaced));
    return !replaced;
}

}  // namespace

bool SaveReportFile(const TProfile &profile, const std::string &path, TReportWriter write,
                    const TMessageSink &onMessage)
{
    if (!MayReplace(profile, path, onMessage))
        return false;
    try {
        ReplaceFile(path, [&](int fd) {
            // Flushed in the background as it grows, so that the flush that ends it waits for little.
            TBackgroundSync sync(fd);
            size_t written = 0, syncedAt = 0;
            const bool whole = write(profile, [&](std::string_view bytes) {
                if (!WriteBytes(fd, bytes))
                    return false;
                written += bytes.size();
                if (written - syncedAt >= kReportSyncBytes) {
                    sync.Start();
                    syncedAt = written;
                }
                return true;
            });
            return sync.Wait() && whole;
        });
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
    // The CSV is written on a thread of its own while the HTML is written here; its message, if
    // any, is passed on after the HTML's, as when they are written one after the other.
    std::vector<std::string> csvMessages;
    bool csv = false;
    std::thread csvWriter([&] {
        csv = SaveReportFile(profile, csvPath, WriteProfileCsv,
                             [&csvMessages](const std::string &text) { csvMessages.push_back(text); });
    });
    const bool html = SaveReportFile(profile, htmlPath, WriteProfileHtml, onMessage);
    csvWriter.join();
    if (onMessage)
        for (const std::string &text : csvMessages)
            onMessage(text);
    return html && csv;
}
