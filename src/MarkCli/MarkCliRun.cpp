// The run of ostrelle-mark, in the window's order: engine, options, inputs one by one (stopping at
// the first that cannot be read), the combined save, the closing line "N file(s), S second(s)!".
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <unistd.h>

#include "MarkCli/MarkCliRun.h"
#include "unOstrelle/MarkRun.h"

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

using TClock = std::chrono::steady_clock;

int64_t MillisecondsSince(TClock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start).count();
}

/// Saves the combined results of the one-file and index modes.
void SaveCombined(TOstrelle &engine, const TMarkCliOptions &options, TConsole &console)
{
    if (*options.Output != "-") {
        engine.SaveResults(WithExtension(*options.Output, options.Flags.AsIdx ? ".idx" : ".mrk"));
        return;
    }
    std::fflush(stdout);
    if (!engine.WriteResults(STDOUT_FILENO))
        console.Message("Can't write results to standard output!");
}

}  // namespace

int RunMarkCli(const TMarkCliOptions &options)
{
    TConsole console;
    const TClock::time_point start = TClock::now();
    auto onMessage = [&console](const std::string &text) { console.Message(text); };
    std::unique_ptr<TOstrelle> engine;
    bool allSaved = true;  // per-file mode: no result refused or failed
    try {
        engine = std::make_unique<TOstrelle>(options.WordList, options.IgnoreName, onMessage,
                                             TLemmatiser::Library(), options.Encoding);
        engine->SetOptions(options.Flags);
        TPerFileSaver perFile(*engine, onMessage);
        perFile.ProtectInputs(options.Inputs);
        size_t sentences = 0;
        for (size_t i = 0; i < options.Inputs.size(); ++i) {
            console.Progress(i, options.Inputs.size(), sentences, MillisecondsSince(start) / 1000.0);
            const size_t held = engine->ResultCount();
            engine->ProcessFile(options.Inputs[i]);
            sentences += engine->ResultCount() - held;
            if (!options.Output && !perFile.SaveFor(options.Inputs[i]))
                allSaved = false;
        }
    } catch (const std::exception &error) {
        console.Message(ErrorBoxText(error.what()));
        return kExitFailed;
    }
    const int64_t elapsedMs = MillisecondsSince(start);
    if (options.Output)
        SaveCombined(*engine, options, console);
    const bool saved = allSaved && engine->SaveFailures() == 0;
    engine.reset();
    console.Message(
        ClosingMessage(static_cast<int32_t>(options.Inputs.size()), FormatSeconds(elapsedMs, '.')));
    return saved ? kExitOk : kExitFailed;
}
