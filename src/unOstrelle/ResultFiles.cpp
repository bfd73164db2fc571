// Marking whole input files, and saving the records.
// Tested by tests/unOstrelle/ResultFilesTest.cpp.
#include <string_view>

#include "ComFunc/AnsiCase.h"
#include "unOstrelle/BlockMarking.h"
#include "unOstrelle/RecordList.h"
#include "unOstrelle/SentenceAnalyser.h"
#include "unOstrelle/unOstrelle.h"

void TOstrelle::ProcessFile(const std::string &path)
{
    if (FJobs > 1) {
        FEncoding = BlockMarker().MarkFile(path, *FResults, FOnSentence);
        return;
    }
    const TDecodedText input = DecodeText(ReadWholeFile(path, FText), FEncodingChoice);
    FEncoding = input.Encoding;
    FAnalyser->SetEncoding(FEncoding);
    FAnalyser->MarkText(input.Text, path, 1, FOptions, FOnSentence, *FResults);
}

void TOstrelle::NumberResults()
{
    if (FOptions.LineNo)
        FResults->Number();
}

bool TOstrelle::SaveResults(const std::string &fileName)
{
    if (TrimControl(fileName).empty())
        return true;
    try {
        NumberResults();
        ReplaceFile(fileName, [this](int fd) { return FResults->Write(fd); });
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
    return FResults->Write(fd);
}
