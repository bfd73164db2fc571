// Marking whole input files into mark or index records, and saving the records.
// Tested by tests/unOstrelle/ResultFilesTest.cpp.
#include <string_view>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/ComFunc.h"
#include "unOstrelle/EnginePatterns.h"
#include "unOstrelle/MarkRun.h"
#include "unOstrelle/unOstrelle.h"

namespace {

/// Whether a trimmed line holds a sentence once cleared of its sentence tags and numbering.
bool HoldsSentence(std::string_view trimmed)
{
    if (trimmed.find(".\t") != std::string_view::npos || trimmed.find("<s>") != std::string_view::npos)
        return !TComFunc::RegexReplace(std::string(trimmed), kLineMarkPattern, "", false).empty();
    return !trimmed.empty();
}

}  // namespace

void TOstrelle::ProcessFile(const std::string &path)
{
    const TDecodedText input = DecodeText(ReadWholeFile(path, FText), FEncodingChoice);
    FEncoding = input.Encoding;
    if (FJobs > 1 && !FOnSentence && input.Text.size() > FBlockBytes)
        MarkBlocks(input.Text, path);
    else
        MarkText(input.Text, path, 1, FResults);
}

void TOstrelle::MarkText(std::string_view text, const std::string &path, size_t firstLineNo,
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
        FSentInfo.Sentence.assign(trimmed);
        FSentInfo.FileName = fileName;
        MarkSentence();
        if (FOnSentence)
            FOnSentence(FSentInfo, path, lineNo, FEncoding);
        if (FOptions.AsIdx)
            AppendIndexRecord(records);
        else
            AppendMarkRecord(records);
    }
}

void TOstrelle::AppendMarkRecord(TRecordList &records)
{
    if (!FOptions.FileName)
        FSentInfo.FileName.clear();
    const std::string length = FOptions.SenLen ? std::to_string(FSentInfo.SenLen) : std::string();
    const std::string count = FOptions.NewWordCount ? std::to_string(FSentInfo.NewWordCount) : std::string();
    const bool hasNew = FSentInfo.NewWordCount > 0;
    records.Append({length, "\t", count, FOptions.NewWordCount ? "\t" : "", FSentInfo.Sentence, "\t",
                    hasNew ? "(" : "", hasNew ? std::string_view(FSentInfo.NewWordList) : std::string_view(),
                    hasNew ? ")" : "", "\t", FSentInfo.FileName});
}

void TOstrelle::AppendIndexRecord(TRecordList &records)
{
    const bool hasNew = FSentInfo.NewWordCount > 0;
    records.Append({TComFunc::PadNumber(FSentInfo.SenLen, 4, '0'),
                    TComFunc::PadNumber(FSentInfo.NewWordCount, 4, '0'), "\t", FSentInfo.Sentence, "\t",
                    hasNew ? "(" : "", hasNew ? std::string_view(FSentInfo.NewWordList) : std::string_view(),
                    hasNew ? ")" : "", "\t", FSentInfo.FileName});
}

void TOstrelle::NumberResults()
{
    if (FOptions.LineNo)
        FResults.Number();
}

bool TOstrelle::SaveResults(const std::string &fileName)
{
    if (TrimControl(fileName).empty())
        return true;
    try {
        NumberResults();
        ReplaceFile(fileName, [this](int fd) { return FResults.Write(fd); });
        return true;
    } catch (const std::exception &) {
        if (FOnMessage)
            FOnMessage("Can't save results to \"" + fileName +
                       "\", please check whether the folder is writable!");
        return false;
    }
}

bool TOstrelle::WriteResults(int fd)
{
    NumberResults();
    return FResults.Write(fd);
}
