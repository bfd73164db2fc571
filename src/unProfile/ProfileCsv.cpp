// The glossary as CSV, and saving the report files.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "unLevels/LevelProfile.h"
#include "unOstrelle/Utf8.h"
#include "unOstrelle/WordList.h"
#include "unProfile/Excerpt.h"
#include "unProfile/ProfileReport.h"
#include "unProfile/ProfileText.h"
#include "unProfile/ReportOutput.h"

namespace {

/// The room a field of `size` input bytes needs: each byte shown in up to kMostShownBytes (a
/// quote doubled in two), the quotes around it, an apostrophe, the cut marks and the slack of
/// WriteShownText.
constexpr size_t MostFieldBytes(size_t size)
{
    return kMostShownBytes * size + 3 + 2 * kCutMark.size() + kShownTextSlack;
}

/// Writes kCutMark at `out` when `cut`; where it ends.
char *WriteCutMark(char *out, bool cut)
{
    if (!cut)
        return out;
    std::memcpy(out, kCutMark.data(), kCutMark.size());
    return out + kCutMark.size();
}

/// Writes at `out` one field of input bytes, the part `part` of `text` shown as DisplayText shows
/// them, quoted when it holds a comma, a quote or a TAB or has a blank at an end (line breaks are
/// shown as symbols); a text that a spreadsheet would read as a formula is kept text by an
/// apostrophe. Where it ends.
char *WriteField(char *out, std::string_view text, const TExcerpt &part, bool utf8)
{
    const std::string_view bytes = part.Of(text);
    if (bytes.empty())
        return out;
    const bool formula =
        !part.CutBefore && (bytes[0] == '=' || bytes[0] == '+' || bytes[0] == '-' || bytes[0] == '@');
    const bool quoted = (!part.CutBefore && bytes.front() == ' ') ||
        (!part.CutAfter && bytes.back() == ' ') ||
        FindFlagged(bytes, [](TByteBlock block) {
            return BytesEqual(block, ',') | BytesEqual(block, '"') | BytesEqual(block, '\t');
        }) < bytes.size();
    if (quoted)
        *out++ = '"';
    if (formula)
        *out++ = '\'';
    out = WriteCutMark(out, part.CutBefore);
    out = WriteShownText(
        out, bytes, utf8, [](TByteBlock block) { return BytesEqual(block, '"'); },
        [](char *at, char quote) {
            at[0] = at[1] = quote;
            return at + 2;
        });
    out = WriteCutMark(out, part.CutAfter);
    if (quoted)
        *out++ = '"';
    return out;
}

/// The field of a name with the commas around it: shown as UTF-8 when it is, else as Windows-1252.
std::string NameField(std::string_view name)
{
    std::string field(MostFieldBytes(name.size()) + 2, '\0');
    char *at = field.data();
    *at++ = ',';
    at = WriteField(at, name, TExcerpt{0, name.size()}, ScanText(name).Utf8);
    *at++ = ',';
    field.resize(static_cast<size_t>(at - field.data()));
    return field;
}

}  // namespace

bool WriteProfileCsv(const TProfile &profile, const TReportSink &sink)
{
    // Each file's name is written once as its field and copied into the rows of its words.
    std::vector<std::string> nameFields;
    for (const TFileProfile &file : profile.Files)
        nameFields.push_back(NameField(file.Name));
    TReportOutput output(sink);
    output.Append(profile.Families
                      ? "\xEF\xBB\xBF"
                        "Family,Members,Occurrences,Sentences,Files,First sentence,File,Line"
                      : "\xEF\xBB\xBFWord,Base form,Occurrences,Sentences,Files,First sentence,File,Line");
    // A profile graded by levels has the level and the coverage if learnt of every row.
    const bool levelled = profile.Levels != nullptr;
    if (levelled)
        output.Append(",Level,Coverage if learnt");
    const bool defined = !profile.Definitions.empty();
    output.Append(defined ? ",Part of speech,Definition\r\n" : "\r\n");
    // The level column's fields, by class, once each (none for families); the coverage if learnt, row by row.
    std::vector<std::string> levelFields;
    size_t mostLevelField = 0;
    if (profile.Levels && !profile.Families)
        for (uint16_t c = 0; c < profile.Levels->Classes().Count(); ++c) {
            levelFields.push_back(CsvField(profile.Levels->ClassName(c), true));
            mostLevelField = std::max(mostLevelField, levelFields.back().size());
        }
    int64_t known = profile.Total.RunningWords - profile.Total.NewTokens;
    constexpr size_t kMostNumbersBytes = 4 * kMostNumberBytes + 5;  // and their commas, CR LF
    constexpr size_t kMostCoverageBytes = 16;                       // and its comma
    for (size_t row = 0; row < profile.Glossary.size(); ++row) {
        PrefetchGlossaryText(profile, row + kGlossaryRowsAhead);
        const TGlossaryEntry &entry = profile.Glossary[row];
        const bool utf8 = profile.Utf8(entry.FirstFile);
        const std::string &name = nameFields[entry.FirstFile];
        const TDefinition *definition = profile.DefinitionOf(row);
        // Long texts are shown cut: a row takes a few KB at most, however long its line.
        const TExcerpt word = WordExcerpt(entry.Word, utf8);
        const TExcerpt baseForm = WordExcerpt(entry.BaseForm, utf8);
        const TExcerpt sentence = SentenceExcerpt(entry.FirstSentence, entry.FirstAt,
                                                  entry.FirstAt + entry.Word.size(), utf8, entry.FirstShown);
        const size_t most = MostFieldBytes(word.End - word.Begin) +
            MostFieldBytes(baseForm.End - baseForm.Begin) + MostFieldBytes(sentence.End - sentence.Begin) +
            name.size() + kMostNumbersBytes + mostLevelField + kMostCoverageBytes +
            (definition ? MostFieldBytes(definition->Text.size()) + 8 : 2);
        char *at = output.Room(most);
        at = WriteField(at, entry.Word, word, utf8);
        *at++ = ',';
        at = WriteField(at, entry.BaseForm, baseForm, utf8);
        for (const int64_t count : {entry.Occurrences, entry.Sentences, entry.Files}) {
            *at++ = ',';
            at = WriteNumber(at, count);
        }
        *at++ = ',';
        at = WriteField(at, entry.FirstSentence, sentence, utf8);
        std::memcpy(at, name.data(), name.size());
        at = WriteNumber(at + name.size(), entry.FirstLine);
        if (levelled) {
            *at++ = ',';
            if (!levelFields.empty() && row < profile.Levels->GlossaryClasses.size()) {
                const std::string &level = levelFields[profile.Levels->GlossaryClasses[row]];
                std::memcpy(at, level.data(), level.size());
                at += level.size();
            }
            *at++ = ',';
            known += entry.Occurrences;
            if (profile.Total.RunningWords > 0) {
                const std::string coverage = CoverageIfLearntText(known, profile.Total.RunningWords);
                std::memcpy(at, coverage.data(), coverage.size());
                at += coverage.size();
            }
        }
        if (defined) {
            *at++ = ',';
            if (definition) {
                const std::string_view pos = PartOfSpeechAbbreviation(definition->Pos);
                at = std::copy(pos.begin(), pos.end(), at);
            }
            *at++ = ',';
            if (definition)
                at = WriteField(at, definition->Text, TExcerpt{0, definition->Text.size()}, true);
        }
        *at++ = '\r';
        *at++ = '\n';
        output.Wrote(at);
        if (!output.EndRow())
            return false;
    }
    return output.End();
}

std::string CsvField(std::string_view bytes, bool utf8)
{
    std::string field(MostFieldBytes(bytes.size()), '\0');
    field.resize(
        static_cast<size_t>(WriteField(field.data(), bytes, TExcerpt{0, bytes.size()}, utf8) - field.data()));
    return field;
}

std::string ProfileCsv(const TProfile &profile)
{
    return WholeReport(profile, WriteProfileCsv);
}

bool MayWriteReport(const TProfile &profile, const std::string &path, const TMessageSink &onMessage)
{
    const std::optional<std::string> replaced = profile.Protected.Replaced(path);
    if (replaced && onMessage)
        onMessage(RefusedResultMessage(path, *replaced));
    return !replaced;
}

bool SaveReportFile(const TProfile &profile, const std::string &path, TReportWriter write,
                    const TMessageSink &onMessage)
{
    return SaveReportFile(
        profile, path, [&](const TReportSink &sink) { return write(profile, sink); }, onMessage);
}

bool SaveReportFile(const TProfile &profile, const std::string &path, const TReportBytes &write,
                    const TMessageSink &onMessage)
{
    if (!MayWriteReport(profile, path, onMessage))
        return false;
    try {
        ReplaceFile(path, [&](int fd) {
            return write([fd](std::string_view bytes) { return WriteBytes(fd, bytes); });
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
    const std::string levelsPath = name + "-levels.csv";
    const bool htmlFree = MayWriteReport(profile, htmlPath, onMessage);
    const bool csvFree = MayWriteReport(profile, csvPath, onMessage);
    const bool levelsFree = !profile.Levels || MayWriteReport(profile, levelsPath, onMessage);
    if (!htmlFree || !csvFree || !levelsFree)
        return false;
    // The CSV is written on a thread of its own while the HTML is written here (or after it, when no
    // thread can be started); its message, if any, is passed on after the HTML's, as when they are
    // written one after the other.
    std::vector<std::string> csvMessages;
    bool csv = false;
    const auto writeCsv = [&] {
        csv = SaveReportFile(profile, csvPath, WriteProfileCsv,
                             [&csvMessages](const std::string &text) { csvMessages.push_back(text); });
    };
    std::thread csvWriter;
    try {
        csvWriter = std::thread(writeCsv);
    } catch (const std::system_error &) {
    }
    const bool html = SaveReportFile(profile, htmlPath, WriteProfileHtml, onMessage);
    if (csvWriter.joinable())
        csvWriter.join();
    else
        writeCsv();
    if (onMessage)
        for (const std::string &text : csvMessages)
            onMessage(text);
    const bool levels = !profile.Levels || SaveReportFile(profile, levelsPath, WriteLevelsCsv, onMessage);
    return html && csv && levels;
}
