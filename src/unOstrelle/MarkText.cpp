// Marking the sentence lines of a text into mark or index records.
// Tested by tests/unOstrelle/ResultFilesTest.cpp.
#include <string_view>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/ComFunc.h"
#include "unOstrelle/EnginePatterns.h"
#include "unOstrelle/PathParts.h"
#include "unOstrelle/SentenceAnalyser.h"

namespace {

/// Whether a trimmed line holds a sentence once cleared of its sentence tags and numbering.
bool HoldsSentence(std::string_view trimmed)
{
    if (trimmed.find(".\t") != std::string_view::npos || trimmed.find("<s>") != std::string_view::npos)
        return !TComFunc::RegexReplace(std::string(trimmed), kLineMarkPattern, "", false).empty();
    return !trimmed.empty();
}

/// Appends the mark record of `sentence` as `info` describes it, with the parts that `options` select.
void AppendMarkRecord(TRecordList &records, TSentInfo &info, std::string_view sentence,
                      const TMarkOptions &options)
{
    if (!options.FileName)
        info.FileName.clear();
    const std::string length = options.SenLen ? std::to_string(info.SenLen) : std::string();
    const std::string count = options.NewWordCount ? std::to_string(info.NewWordCount) : std::string();
    const bool hasNew = info.NewWordCount > 0;
    records.Append({length, "\t", count, options.NewWordCount ? "\t" : "", sentence, "\t", hasNew ? "(" : "",
                    hasNew ? std::string_view(info.NewWordList) : std::string_view(), hasNew ? ")" : "", "\t",
                    info.FileName});
}

/// Appends the fixed-width index record of `sentence` as `info` describes it.
void AppendIndexRecord(TRecordList &records, const TSentInfo &info, std::string_view sentence)
{
    const bool hasNew = info.NewWordCount > 0;
    records.Append({TComFunc::PadNumber(info.SenLen, 4, '0'), TComFunc::PadNumber(info.NewWordCount, 4, '0'),
                    "\t", sentence, "\t", hasNew ? "(" : "",
                    hasNew ? std::string_view(info.NewWordList) : std::string_view(), hasNew ? ")" : "", "\t",
                    info.FileName});
}

}  // namespace

size_t TSentenceAnalyser::MarkText(std::string_view text, const std::string &path, size_t firstLineNo,
                                   const TMarkOptions &options, const TSentenceObserver &observer,
                                   TRecordList &records)
{
    const std::string fileName = FileNamePart(path);
    size_t lineNo = firstLineNo - 1;
    for (std::string_view line; TakeLine(text, line);) {
        ++lineNo;
        const std::string_view trimmed = TrimControlView(line);
        if (!HoldsSentence(trimmed))
            continue;
        FSentInfo.SenLen = 0;
        FSentInfo.NewWordCount = 0;
        FSentInfo.NewWordList.clear();
        FSentInfo.NewWordSlots.clear();
        // The analysis, the observer and the record read the sentence where it lies, so that a
        // very long line is not held twice.
        FSentInfo.FileName = fileName;
        MarkSentence(trimmed, FSentInfo);
        if (observer) {
            TMarkedSentence marked(FSentInfo);
            marked.Sentence = trimmed;
            observer(marked, path, lineNo, FEncoding);
        }
        if (options.AsIdx)
            AppendIndexRecord(records, FSentInfo, trimmed);
        else
            AppendMarkRecord(records, FSentInfo, trimmed, options);
    }
    return lineNo - (firstLineNo - 1);
}
