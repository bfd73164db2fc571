// Choosing the worksheet's words and saving its two files.
#include "unProfile/Worksheet.h"

#include <algorithm>

TWorksheet MakeWorksheet(const TProfile &profile, const TDefinitionTable &definitions,
                         std::optional<size_t> wordCount, std::string title)
{
    TWorksheet worksheet;
    worksheet.Title = std::move(title);
    worksheet.Coverage = Coverage(profile.Total);
    const int64_t running = profile.Total.RunningWords;
    int64_t unknown = profile.Total.NewTokens;
    const auto covered = [&] {
        // Each word chosen lowers `unknown` by its occurrences. For example, 1000 running words
        // with 80 new tokens give 0.92.
        return static_cast<double>(running - unknown) / static_cast<double>(running);
    };
    // The coverage rule applies only without a wordCount. When the run already meets the aim (or
    // has no running words), `there` makes the loop take up to `most` words without stopping.
    const bool aimed = !wordCount;
    // Counting running == 0 as `there` keeps covered() from dividing by zero inside the loop.
    const bool there = running == 0 || covered() >= kWorksheetCoverageAim;
    // Bounded by the glossary's size; a wordCount of 0 gives an empty worksheet.
    const size_t most = std::min(profile.Glossary.size(), wordCount.value_or(kWorksheetMostWords));
    for (size_t i = 0; i < most; ++i) {
        // Continuing the example: a first word of 20 occurrences gives 0.94 and a second of 15
        // gives 0.955, so the loop stops before a third and the worksheet holds 2 words.
        if (aimed && !there && covered() >= kWorksheetCoverageAim)
            break;
        const TGlossaryEntry &entry = profile.Glossary[i];
        worksheet.Words.push_back({&entry, definitions.Find(entry.Word, entry.BaseForm)});
        unknown -= entry.Occurrences;
    }
    // Without running words, CoverageWith stays empty, like Coverage.
    if (running > 0)
        worksheet.CoverageWith = covered();
    return worksheet;
}

std::string WorksheetPath(const std::string &name)
{
    return name + "-worksheet.html";
}

std::string FlashCardsPath(const std::string &name)
{
    return name + "-cards.txt";
}

bool SaveWorksheet(const TProfile &profile, const TWorksheet &worksheet, const std::string &name,
                   const TMessageSink &onMessage)
{
    const std::string pagePath = WorksheetPath(name);
    const std::string cardsPath = FlashCardsPath(name);
    // Both paths are checked before either file is written, so a clash on one file keeps both
    // unwritten.
    const bool pageFree = MayWriteReport(profile, pagePath, onMessage);
    const bool cardsFree = MayWriteReport(profile, cardsPath, onMessage);
    if (!pageFree || !cardsFree)
        return false;
    const bool page = SaveReportFile(
        profile, pagePath,
        [&](const TReportSink &sink) { return WriteWorksheetHtml(profile, worksheet, sink); }, onMessage);
    // The cards are saved even when the page failed, and the result is false if either one failed.
    const bool cards = SaveReportFile(
        profile, cardsPath,
        [&](const TReportSink &sink) { return WriteFlashCards(profile, worksheet, sink); }, onMessage);
    return page && cards;
}
