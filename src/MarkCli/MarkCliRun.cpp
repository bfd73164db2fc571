// The run of ostrelle-mark: the shared marking run with messages and a progress line on standard
// error, the combined results to a file or standard output, the closing line "N file(s), S second(s)!".
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "MarkCli/MarkCliRun.h"
#include "MarkCli/ShippedWordLists.h"
#include "unLevels/LevelLists.h"
#include "unOstrelle/ClosingMessage.h"
#include "unOstrelle/DataFolder.h"
#include "unOstrelle/ErrorBoxText.h"
#include "unOstrelle/PathParts.h"
#include "unOstrelle/ResultPaths.h"
#include "unOstrelle/RunDriver.h"
#include "unOstrelle/WordList.h"
#include "unProfile/GlossaryNotes.h"
#include "unProfile/ProfileRecorder.h"
#include "unProfile/ProfileReport.h"
#include "unProfile/ProfileText.h"
#include "unProfile/Worksheet.h"
#include "unWordNet/WordNetTables.h"

namespace {

/// Writes message lines and, on a terminal, a progress line that the messages clear first.
class TConsole {
public:
    TConsole() : FTerminal(::isatty(STDERR_FILENO) == 1) { }
    ~TConsole() { ClearProgress(); }

    void Message(const std::string &text)
    {
        ClearProgress();
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    void Progress(size_t done, size_t total, size_t sentences, double seconds)
    {
        if (!FTerminal)
            return;
        double rate = seconds > 0 ? static_cast<double>(sentences) / seconds : 0.0;
        std::fprintf(stderr, "\r%zu of %zu file(s), %.0f sentence(s)/s\033[K", done, total, rate);
        std::fflush(stderr);
        FShown = true;
    }

private:
    void ClearProgress()
    {
        if (FShown)
            std::fprintf(stderr, "\r\033[K");
        FShown = false;
    }
    bool FTerminal;
    bool FShown = false;
};

/// The level lists that `levels` names (see TMarkCliOptions::Levels).
std::vector<TLevelSource> LevelSources(const std::vector<std::pair<std::string, bool>> &levels)
{
    const std::filesystem::path shipped = ShippedWordListFolder();
    std::vector<TLevelSource> sources;
    for (const auto &[list, listed] : levels) {
        if (listed && list == "bands") {
            const std::vector<TLevelSource> bands = GradedBands(shipped);
            sources.insert(sources.end(), bands.begin(), bands.end());
        } else {
            sources.push_back(LevelSourceOf(list, shipped));
        }
    }
    return sources;
}

}  // namespace

int RunMarkCli(const TMarkCliOptions &options)
{
    TConsole console;
    // The folders of the results and the profile's reports are synced once each, before the
    // closing message.
    std::optional<TRenameBatch> renames(std::in_place);
    TRunRequest request;
    request.WordListPath = options.WordList;
    request.IgnoreListName = options.IgnoreName;
    request.Options = options.Flags;
    request.Inputs = options.Inputs;
    request.Encoding = options.Encoding;
    request.Jobs = options.Jobs > 0 ? options.Jobs : UsableProcessors();
    request.BlockBytes = options.BlockBytes;
    request.Saving = options.Output ? TSaveMode::Combined : TSaveMode::PerFile;
    TRunHooks hooks;
    hooks.OnMessage = [&console, &options](const std::string &text) {
        console.Message(text);
        if (IsWordListLoadFailure(text, options.WordList))
            console.Message(kWordListHint);
    };
    hooks.OnProgress = [&console](const TRunProgress &progress) {
        console.Progress(progress.FilesDone, progress.FilesTotal, progress.Sentences,
                         progress.ElapsedMs / 1000.0);
    };
    if (options.Output)
        request.CombinedTarget = *options.Output == "-"
            ? TCombinedTarget{"", true}
            : TCombinedTarget{WithExtension(*options.Output, options.Flags.AsIdx ? ".idx" : ".mrk")};
    // The WordNet tables are loaded before the run, so that a missing table stops it at once.
    std::shared_ptr<const TDefinitionTable> definitions;
    std::optional<TFamilyTable> families;
    try {
        if (options.Worksheet || options.Definitions)
            definitions = std::make_shared<const TDefinitionTable>(LoadDefinitionTable());
        if (options.Families)
            families.emplace(LoadFamilyTable());
    } catch (const EKeyedTableError &error) {
        console.Message(ErrorBoxText(error.what()));
        return kExitFailed;
    }
    // The level lists are read before the run; one that cannot be used is reported and left out,
    // and the run goes on without it.
    bool levelsComplete = true;
    std::shared_ptr<const TLevelSet> levels;
    if (!options.Levels.empty())
        levels = std::make_shared<const TLevelSet>(LoadLevelSet(
            LevelSources(options.Levels), options.Encoding,
            [&console](const std::string &text) { console.Message(text); }, levelsComplete));
    // The profile's reports are saved as soon as the marking ends, while the results are saved; a
    // profile with definitions or families once it is handed out. Their messages follow the results'.
    const bool notes = options.Definitions || options.Families;
    std::optional<TProfileRecorder> profile;
    bool profileSaved = true;
    std::vector<std::string> profileMessages;
    const TMessageSink onProfileMessage = [&](const std::string &text) { profileMessages.push_back(text); };
    if (options.Profile || options.Worksheet) {
        profile.emplace(request, ReportKeeping(), levels).Attach(hooks);
        profile->WhenReady([&](const TProfile &made) {
            if (options.Profile && !notes)
                profileSaved = SaveProfile(made, *options.Profile, onProfileMessage);
            if (options.Worksheet) {
                const TWorksheet worksheet = MakeWorksheet(made, *definitions, options.WorksheetWords,
                                                           DisplayName(FileNamePart(*options.Worksheet)));
                profileSaved =
                    SaveWorksheet(made, worksheet, *options.Worksheet, onProfileMessage) && profileSaved;
            }
        });
    }
    const TRunResult result = RunMarking(request, hooks);
    if (result.Error) {
        console.Message(ErrorBoxText(*result.Error));
        return kExitFailed;
    }
    // The results are saved whatever becomes of the profile: a profile that cannot be made (no
    // memory left) is reported as its save failing would be.
    if (profile) {
        try {
            TProfile made = profile->Finish(result);
            if (options.Profile && notes) {
                if (definitions && options.Definitions)
                    AddDefinitions(made, definitions);
                if (families)
                    GroupByFamily(made, *families);
                profileSaved = SaveProfile(made, *options.Profile, onProfileMessage) && profileSaved;
            }
        } catch (const std::exception &error) {
            profileMessages.push_back(ErrorBoxText(error.what()));
            profileSaved = false;
        }
    }
    for (const std::string &text : profileMessages)
        hooks.OnMessage(text);
    renames.reset();
    console.Message(
        ClosingMessage(static_cast<int32_t>(result.FilesMarked), FormatSeconds(result.ElapsedMs, '.')));
    return result.AllSaved && profileSaved && levelsComplete ? kExitOk : kExitFailed;
}
