// Marking whole input files into mark or index records, and saving the records.
// Tested by tests/unOstrelle/ResultFilesTest.cpp.
#include "ComFunc/AnsiCase.h"
#include "ComFunc/ComFunc.h"
#include "unOstrelle/MarkRun.h"
#include "unOstrelle/unOstrelle.h"

namespace {

// "<s>" in either case, "<" white space ">", or a digit, a period and a TAB.
const std::string kLineMarkPattern = R"((<s>|<\s>|\d\.\t))";

/// Whether the line holds a sentence once trimmed and cleared of its sentence tags and numbering.
bool HoldsSentence(const std::string &line)
{
    std::string rest = TrimControl(line);
    if (rest.find(".\t") != std::string::npos || rest.find("<s>") != std::string::npos)
        rest = TComFunc::RegexReplace(rest, kLineMarkPattern, "", false);
    return !rest.empty();
}

/// "(word|word)" when there are new words, else empty.
std::string NewWordsField(const TSentInfo &info)
{
    return info.NewWordCount > 0 ? "(" + info.NewWordList + ")" : std::string();
}

}  // namespace

void TOstrelle::ProcessFile(const std::string &path)
{
    FLines.clear();
    FLines = ReadLineFile(path);
    const std::string fileName = FileNamePart(path);
    for (const std::string &line : FLines) {
        if (!HoldsSentence(line))
            continue;
        FSentInfo.SenLen = 0;
        FSentInfo.NewWordCount = 0;
        FSentInfo.NewWordList.clear();
        FSentInfo.Sentence = TrimControl(line);
        FSentInfo.FileName = fileName;
        MarkSentence();
        FResults.push_back(FOptions.AsIdx ? IndexRecord() : MarkRecord());
    }
}

std::string TOstrelle::MarkRecord()
{
    if (!FOptions.FileName)
        FSentInfo.FileName.clear();
    std::string record = FOptions.SenLen ? std::to_string(FSentInfo.SenLen) : std::string();
    record += '\t';
    if (FOptions.NewWordCount) {
        record += std::to_string(FSentInfo.NewWordCount);
        record += '\t';
    }
    record += FSentInfo.Sentence;
    record += '\t';
    record += NewWordsField(FSentInfo);
    record += '\t';
    record += FSentInfo.FileName;
    return record;
}

std::string TOstrelle::IndexRecord() const
{
    return TComFunc::PadNumber(FSentInfo.SenLen, 4, '0') + TComFunc::PadNumber(FSentInfo.NewWordCount, 4, '0') +
           '\t' + FSentInfo.Sentence + '\t' + NewWordsField(FSentInfo) + '\t' + FSentInfo.FileName;
}

void TOstrelle::NumberResults()
{
    if (FOptions.LineNo)
        for (size_t i = 0; i < FResults.size(); ++i)
            FResults[i] = std::to_string(i + 1) + ".\t" + FResults[i];
}

void TOstrelle::SaveResults(const std::string &fileName)
{
    if (TrimControl(fileName).empty())
        return;
    try {
        NumberResults();
        ReplaceLineFile(fileName, FResults);
    } catch (const std::exception &) {
        ++FSaveFailures;
        if (FOnMessage)
            FOnMessage("Can't save results to \"" + fileName + "\", please check whether the folder is writable!");
    }
}

bool TOstrelle::WriteResults(int fd)
{
    NumberResults();
    if (WriteLines(fd, FResults))
        return true;
    ++FSaveFailures;
    return false;
}
