// The marking run shared by the window and the command-line marker.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <unistd.h>

#include "unOstrelle/PerFileSaver.h"
#include "unOstrelle/ProtectedFiles.h"
#include "unOstrelle/RunDriver.h"
#include "unOstrelle/WordList.h"

namespace {

int64_t SteadyNowMs()
{
    // Only differences between two readings are used, so the steady clock's epoch does not matter.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Writes the held records where `target` says, unless that would replace one of `files`; false
/// when not every byte was written.
bool SaveCombined(TOstrelle &engine, const TCombinedTarget &target, const TProtectedFiles &files,
                  const TMessageSink &onMessage)
{
    if (!target.StandardOutput) {
        // A file target is refused when it would replace one of the files the run protects, and
        // the message names the file it would replace.
        const std::optional<std::string> replaced = files.Replaced(target.Path);
        // When the records were streamed to this same path, SaveResults finishes that stream;
        // otherwise it numbers and writes the held records.
        if (!replaced)
            return engine.SaveResults(target.Path);
        if (onMessage)
            onMessage(RefusedResultMessage(target.Path, *replaced));
        return false;
    }
    // Anything stdio still buffers goes out first, since the records are then written straight to
    // the descriptor and would otherwise come ahead of it.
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
    // A clock given in the hooks replaces the steady clock.
    const std::function<int64_t()> nowMs = hooks.NowMs ? hooks.NowMs : SteadyNowMs;
    const int64_t start = nowMs();
    const TRenameBatch renames;  // the result files' folders are synced once each, at the end
    TRunResult result;
    std::unique_ptr<TOstrelle> engine;
    bool perFileSaved = true;
    TProtectedFiles files;  // which no result may replace
    try {
        engine =
            std::make_unique<TOstrelle>(request.WordListPath, request.IgnoreListName, hooks.OnMessage,
                                        hooks.Lemmatiser.value_or(TLemmatiser::Library()), request.Encoding);
        engine->SetOptions(request.Options);
        engine->SetJobs(request.Jobs, request.BlockBytes);
        engine->SetSentenceObserver(hooks.OnSentence);
        engine->ExpectInputs(request.Inputs);
        if (hooks.OnKnownBaseForms)
            hooks.OnKnownBaseForms(engine->KnownBaseForms());
        if (hooks.OnMarkingStarts)
            hooks.OnMarkingStarts();
        const bool perFile = request.Saving == TSaveMode::PerFile;
        files = FilesOfRun(request.Inputs, request.WordListPath, request.IgnoreListName);
        const std::optional<TCombinedTarget> &known = request.CombinedTarget;
        // Records are streamed only for a combined file known before the run that is not
        // protected. If StreamResultsTo fails, the records stay held and SaveCombined writes them
        // at the end.
        if (!perFile && known && !known->StandardOutput && !files.Replaced(known->Path))
            engine->StreamResultsTo(known->Path);
        TPerFileSaver saver(*engine, hooks.OnMessage);
        saver.Protect(files);
        size_t sentences = 0;
        for (const std::string &input : request.Inputs) {
            if (hooks.BetweenFiles)
                hooks.BetweenFiles(result.FilesMarked);
            if (hooks.OnProgress)
                hooks.OnProgress({result.FilesMarked, request.Inputs.size(), sentences, nowMs() - start});
            // The sentences are counted from how much ResultCount grows while this input is
            // processed.
            const size_t held = engine->ResultCount();
            engine->ProcessFile(input);
            sentences += engine->ResultCount() - held;
            // A failed save beside one input is remembered, and the run goes on with the next
            // input.
            if (perFile && !saver.SaveFor(input))
                perFileSaved = false;
            ++result.FilesMarked;
        }
        if (hooks.BetweenFiles)
            hooks.BetweenFiles(request.Inputs.size());
    } catch (const std::exception &error) {
        // FilesMarked keeps the inputs finished before the error, while ElapsedMs stays 0 and
        // nothing is saved.
        result.Error = error.what();
        return result;
    }
    result.ElapsedMs = nowMs() - start;
    if (hooks.OnMarkingEnds)
        hooks.OnMarkingEnds(result.ElapsedMs);
    result.AllSaved = perFileSaved;
    if (request.Saving == TSaveMode::Combined) {
        // The target comes from the request, else from the hook; with neither, the result is none.
        const std::optional<TCombinedTarget> target = request.CombinedTarget ? request.CombinedTarget
            : hooks.ChooseCombinedTarget                                     ? hooks.ChooseCombinedTarget()
                                                                             : std::nullopt;
        // In combined mode AllSaved depends on the combined save alone, because perFileSaved stays
        // true there; no target gives false.
        result.AllSaved = target && SaveCombined(*engine, *target, files, hooks.OnMessage);
    }
    return result;
}
