// The level tables as CSV: NAME-levels.csv beside the glossary's NAME.csv.
#include "unLevels/LevelProfile.h"
#include "unProfile/ProfileReport.h"
#include "unProfile/ProfileText.h"
#include "unProfile/ReportOutput.h"
#include "unOstrelle/Utf8.h"

namespace {

/// A percentage with one decimal, "12.5%".
std::string PercentText(double fraction)
{
    // For example, 0.1234 gives "12.3%".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", fraction * 100.0);
    return text;
}

/// The rows of one table, each beginning with `label` (a CSV field).
void AppendRows(TReportOutput &output, const TLevelProfile &levels, const TLevelTable &table,
                const std::string &label)
{
    // One row per class. The percentage is left empty when the table has no running words, which
    // avoids dividing by zero. Coverage is written only for level classes and only when
    // CumulativeCoverage yields a value. Types are blank for the not-checked class, and families
    // appear only for levels whose list has families.
    const TLevelClasses classes = levels.Classes();
    const int64_t all = table.RunningWords();
    for (uint16_t c = 0; c < classes.Count(); ++c) {
        std::string row =
            label + "," + CsvField(levels.ClassName(c), true) + "," + std::to_string(table.Tokens[c]) + ",";
        if (all > 0)
            row += PercentText(static_cast<double>(table.Tokens[c]) / static_cast<double>(all));
        row += ",";
        if (c < classes.Levels)
            if (const std::optional<double> coverage = table.CumulativeCoverage(c))
                row += PercentText(*coverage);
        row += ",";
        if (c != classes.NotChecked())
            row += std::to_string(table.Types[c]);
        row += ",";
        if (c < classes.Levels && levels.FamilyLists[c])
            row += std::to_string(table.Families[c]);
        row += "\r\n";
        output.Append(row);
        // Once the sink refuses a row, the rest of this table is skipped.
        if (!output.EndRow())
            break;  // the sink refused a piece: End says so
    }
}

}  // namespace

// The output starts with a UTF-8 byte order mark and the header. Without a level profile, only the
// header is written. Otherwise each file's block comes first, then the "All files" block; each
// file name is quoted with CsvField, using the encoding found by ScanText.
bool WriteLevelsCsv(const TProfile &profile, const TReportSink &sink)
{
    TReportOutput output(sink);
    output.Append("\xEF\xBB\xBF"
                  "File,Level,Tokens,% of running words,Cumulative coverage,Types,Families\r\n");
    if (profile.Levels) {
        const TLevelProfile &levels = *profile.Levels;
        for (size_t f = 0; f < levels.Files.size() && f < profile.Files.size(); ++f) {
            const std::string &name = profile.Files[f].Name;
            AppendRows(output, levels, levels.Files[f], CsvField(name, ScanText(name).Utf8));
        }
        AppendRows(output, levels, levels.Total, "All files");
    }
    return output.End();
}

// WholeReport gathers what WriteLevelsCsv sends to its sink into one string.
std::string LevelsCsv(const TProfile &profile)
{
    return WholeReport(profile, WriteLevelsCsv);
}
