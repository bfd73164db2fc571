// ostrelle-mark: marks the new words of one-sentence-per-line files from the command line.
#include <cstdio>

#include "MarkCli/MarkCliRun.h"
#include "MyDLL/MyDLL.h"
#include "MarkCli/ShippedWordLists.h"
#include "unOstrelle/DataFolder.h"

int main(int argc, char **argv)
{
    std::string error;
    std::optional<TMarkCliOptions> options = ParseMarkCli(argc, argv, error);
    // An unusable command line prints its reason and the usage to standard error and exits with
    // status 2.
    if (!options) {
        std::fprintf(stderr, "ostrelle-mark: %s\n%s", error.c_str(), kMarkCliUsage);
        return kExitUsage;
    }
    // Help, version and listing are checked in this order, and each returns before the arrays are
    // checked, so --help wins over --version.
    if (options->Help) {
        std::fputs(kMarkCliUsage, stdout);
        return kExitOk;
    }
    if (options->Version) {
        std::printf("ostrelle-mark %s\n", OSTRELLE_VERSION);
        return kExitOk;
    }
    if (options->ListWordLists) {
        std::fputs(ShippedWordListReport(ShippedWordListFolder()).c_str(), stdout);
        return kExitOk;
    }
    // A non-null text from CheckArrays stops the run with status 1 before any list is resolved.
    if (const char *problem = CheckArrays()) {
        std::fprintf(stderr, "ostrelle-mark: %s\n", problem);
        return kExitFailed;
    }
    // Both the word list and the ignore list may be bare names of shipped lists.
    options->WordList = ResolveWordList(options->WordList, ShippedWordListFolder());
    options->IgnoreName = ResolveWordList(options->IgnoreName, ShippedWordListFolder());
    return RunMarkCli(*options);
}
