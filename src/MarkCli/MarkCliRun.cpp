// The run of ostrelle-mark: the shared marking run with messages and a progress line on standard
// error, the combined results to a file or standard output, the closing line "N file(s), S second(s)!".
#include <cstdio>
#include <exception>
#include <string>
#include <vector>
#include <unistd.h>

#include "MarkCli/MarkCliRun.h"
#include "MarkCli/ShippedWordLists.h"
#include "unOstrelle/ClosingMessage.h"
#include "unOstrelle/ErrorBoxText.h"
#include "unOstrelle/ResultPaths.h"
#include "unOstrelle/RunDriver.h"
#include "unProfile/ProfileRecorder.h"
#include "unProfile/ProfileReport.h"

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

}  // namespace

int RunMarkCli(const TMarkCliOptions &options)
{
    TConsole console;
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
    // The profile's reports are saved as soon as the marking ends, while the results are saved;
    // their messages follow the results' own.
    std::optional<TProfileRecorder> profile;
    bool profileSaved = true;
    std::vector<std::string> profileMessages;
    if (options.Profile) {
        profile.emplace(request, ReportKeeping()).Attach(hooks);
        profile->WhenReady([&](const TProfile &made) {
            profileSaved = SaveProfile(made, *options.Profile,
                                       [&](const std::string &text) { profileMessages.push_back(text); });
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
            profile->Finish(result);
        } catch (const std::exception &error) {
            profileMessages.push_back(ErrorBoxText(error.what()));
            profileSaved = false;
        }
    }
    for (const std::string &text : profileMessages)
        hooks.OnMessage(text);
    console.Message(
        ClosingMessage(static_cast<int32_t>(result.FilesMarked), FormatSeconds(result.ElapsedMs, '.')));
    return result.AllSaved && profileSaved ? kExitOk : kExitFailed;
}
