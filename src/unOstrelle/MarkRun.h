// Rules of a marking run shared by the window and the command-line marker: where results
// go, how the closing message reads, and the per-file saver that never writes over an input.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "unOstrelle/ProtectedFiles.h"
#include "unOstrelle/unOstrelle.h"

/// The input path with its last three characters replaced by "mrk".
std::string PerFileResultPath(const std::string &inputPath);
/// `path` with `extension` (".mrk" or ".idx") appended unless its last characters are exactly it.
std::string WithExtension(const std::string &path, const std::string &extension);
/// Milliseconds as seconds in the general decimal form: "2.35", "3", "0.001".
std::string FormatSeconds(int64_t elapsedMs, char decimalSeparator);
/// "N file(s), S second(s)!"
std::string ClosingMessage(int32_t fileCount, const std::string &seconds);
/// The text of the standard error box: a full stop appended when the last byte sorts after ".".
std::string ErrorBoxText(const std::string &message);
/// The text after the last "/" of a path (the whole path when it holds none).
std::string FileNamePart(const std::string &path);
/// The folder part of a path: the text before its last "/", or "/" when that is the first character.
std::string FolderPart(const std::string &path);

/// Per-file mode: saves the engine's results for one input beside it, then clears them.
/// Refuses to write over the input itself or over any file given to Protect, and reports a result
/// file that an earlier input of the same run already wrote. Reports go to the sink.
class TPerFileSaver {
public:
    TPerFileSaver(TOstrelle &engine, TMessageSink onMessage);
    /// Saves the held results for `inputPath` to its per-file result path, then clears them.
    /// False when they were not saved: refused, or the save failed.
    bool SaveFor(const std::string &inputPath);
    /// The files that no result file may replace: the inputs and word lists of the run.
    void Protect(TProtectedFiles files);

private:
    void Report(const std::string &message) const;

    TOstrelle &FEngine;
    TMessageSink FOnMessage;
    std::map<std::string, std::string> FWrittenBy;  // result path -> input that produced it
    TProtectedFiles FProtected;
};
