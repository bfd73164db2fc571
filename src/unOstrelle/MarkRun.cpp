// Run rules shared by the window and the command-line marker. Tested by tests/unOstrelle/MarkRunTest.cpp.
#include <cstdio>

#include "unOstrelle/MarkRun.h"

// Drops the last three characters whatever they are and appends "mrk": "a.txt" gives "a.mrk", and
// a path under three characters gives "mrk".
std::string PerFileResultPath(const std::string &inputPath)
{
    return inputPath.substr(0, inputPath.size() >= 3 ? inputPath.size() - 3 : 0) + "mrk";
}

std::string WithExtension(const std::string &path, const std::string &extension)
{
    // The match is exact and case-sensitive: "out.MRK" with ".mrk" becomes "out.MRK.mrk".
    return path.ends_with(extension) ? path : path + extension;
}

std::string FormatSeconds(int64_t elapsedMs, char decimalSeparator)
{
    char text[64];
    // Up to 15 significant digits, trailing zeros dropped: 2350 ms gives "2.35", 3000 ms gives
    // "3".
    std::snprintf(text, sizeof text, "%.15G", static_cast<double>(elapsedMs) / 1000.0);
    std::string seconds = text;
    for (char &c : seconds)
        if (c == '.')
            c = decimalSeparator;
    return seconds;
}

std::string ClosingMessage(int32_t fileCount, const std::string &seconds)
{
    return std::to_string(fileCount) + " file(s), " + seconds + " second(s)!";
}

std::string ErrorBoxText(const std::string &message)
{
    // Compared unsigned, so "Failed" or a final byte of 0x80 or above gains a full stop, while a
    // final "!", ")" or "." does not; empty text stays empty.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

std::string FileNamePart(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPart(const std::string &path)
{
    // Only "/" splits: "a/b/c" gives "a/b", "/a" gives "/", "name" gives "".
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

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
    // An input already ending in "mrk" maps onto itself and is refused as an input before the
    // protected files are asked.
    const std::optional<std::string> replaced =
        resultPath == inputPath ? std::optional<std::string>(kAnInput) : FProtected.Replaced(resultPath);
    if (replaced) {
        Report(RefusedResultMessage(resultPath, *replaced));
    } else {
        if (auto earlier = FWrittenBy.find(resultPath); earlier != FWrittenBy.end())
            Report("\"" + resultPath + "\" now holds the results of \"" + inputPath +
                   "\", replacing those of \"" + earlier->second + "\"!");
        saved = FEngine.SaveResults(resultPath);
        FWrittenBy[resultPath] = inputPath;
    }
    // Cleared on every path, refused or not, so the next input starts with no results.
    FEngine.ClearResults();
    return saved;
}

void TPerFileSaver::Report(const std::string &message) const
{
    if (FOnMessage)
        FOnMessage(message);
}
