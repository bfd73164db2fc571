// Saving each input's results beside it, never over a file of the run.
#include <optional>

#include "unOstrelle/PerFileSaver.h"
#include "unOstrelle/ResultPaths.h"

TPerFileSaver::TPerFileSaver(TOstrelle &engine, TMessageSink onMessage)
    : FEngine(engine), FOnMessage(std::move(onMessage))
{
}

void TPerFileSaver::Protect(TProtectedFiles files)
{
    FProtected = std::move(files);
}

bool TPerFileSaver::SaveFor(const std::string &inputPath)
{
    const std::string resultPath = PerFileResultPath(inputPath);
    bool saved = false;
    // A result path equal to the input, as for "x.mrk", is refused as an input without consulting
    // the protected files.
    const std::optional<std::string> replaced =
        resultPath == inputPath ? std::optional<std::string>(kAnInput) : FProtected.Replaced(resultPath);
    if (replaced) {
        Report(RefusedResultMessage(resultPath, *replaced));
    } else {
        // Two inputs such as "a.txt" and "a.doc" share "a.mrk"; the later one is reported but
        // still written.
        if (auto earlier = FWrittenBy.find(resultPath); earlier != FWrittenBy.end())
            Report("\"" + resultPath + "\" now holds the results of \"" + inputPath +
                   "\", replacing those of \"" + earlier->second + "\"!");
        saved = FEngine.SaveResults(resultPath);
        // Recorded even when the save failed, so a later clash is still reported.
        FWrittenBy[resultPath] = inputPath;
    }
    // Runs whether or not the save was refused, so the next input starts with no results.
    FEngine.ClearResults();
    return saved;
}

void TPerFileSaver::Report(const std::string &message) const
{
    if (FOnMessage)
        FOnMessage(message);
}
