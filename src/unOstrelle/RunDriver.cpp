// The marking run shared by the window and the command-line marker.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <unistd.h>

#include "unOstrelle/MarkRun.h"
#include "unOstrelle/RunDriver.h"

namespace {

int64_t SteadyNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Writes the held records where `target` says; false when not every byte was written.
bool SaveCombined(TOstrelle &engine, const TCombinedTarget &target, const TMessageSink &onMessage)
{
    if (!target.StandardOutput)
        return engine.SaveResults(target.Path);
    std::fflush(stdout);
    if (engine.WriteResults(STDOUT_FILENO))
        return true;
    if (onMessage)
        onMessage("Can't write results to standard output!");
    return false;
}

}  // namespace

TRunResult RunMarking(const TRunRequest &request, const TRunHooks &hooks)
{
    const std::function<int64_t()> nowMs = hooks.NowMs ? hooks.NowMs : SteadyNowMs;
    const int64_t start = nowMs();
    TRunResult result;
    std::unique_ptr<TOstrelle> engine;
    bool perFileSaved = true;
    try {
        engine =
            std::make_unique<TOstrelle>(request.WordListPath, request.IgnoreListName, hooks.OnMessage,
                                        hooks.Lemmatiser.value_or(TLemmatiser::Library()), request.Encoding);
        engine->SetOptions(request.Options);
        engine->SetSentenceObserver(hooks.OnSentence);
        if (hooks.OnMarkingStarts)
            hooks.OnMarkingStarts();
        const bool perFile = request.Saving == TSaveMode::PerFile;
        TPerFileSaver saver(*engine, hooks.OnMessage);
        if (perFile)
            saver.ProtectInputs(request.Inputs);
        size_t sentences = 0;
        for (const std::string &input : request.Inputs) {
            if (hooks.BetweenFiles)
                hooks.BetweenFiles(result.FilesMarked);
            if (hooks.OnProgress)
                hooks.OnProgress({result.FilesMarked, request.Inputs.size(), sentences, nowMs() - start});
            const size_t held = engine->ResultCount();
            engine->ProcessFile(input);
            sentences += engine->ResultCount() - held;
            if (perFile && !saver.SaveFor(input))
                perFileSaved = false;
            ++result.FilesMarked;
        }
        if (hooks.BetweenFiles)
            hooks.BetweenFiles(request.Inputs.size());
    } catch (const std::exception &error) {
        result.Error = error.what();
        return result;
    }
    result.ElapsedMs = nowMs() - start;
    result.AllSaved = perFileSaved;
    if (request.Saving == TSaveMode::Combined) {
        const std::optional<TCombinedTarget> target =
            hooks.ChooseCombinedTarget ? hooks.ChooseCombinedTarget() : std::nullopt;
        result.AllSaved = target && SaveCombined(*engine, *target, hooks.OnMessage);
    }
    return result;
}
