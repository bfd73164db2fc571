// Marking whole input files, and saving the records.
// Tested by tests/unOstrelle/ResultFilesTest.cpp.
#include <string_view>
#include <system_error>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "ComFunc/AnsiCase.h"
#include "unOstrelle/BlockMarking.h"
#include "unOstrelle/RecordList.h"
#include "unOstrelle/ResultStream.h"
#include "unOstrelle/SentenceAnalyser.h"
#include "unOstrelle/unOstrelle.h"

void TOstrelle::ProcessFile(const std::string &path)
{
    if (FJobs > 1) {
        // Each block's records go straight to the stream, or are added to those held.
        const auto take = [this](TRecordList &records) {
            if (FStream)
                FStream->Take(records);
            else
                FResults->TakeAll(records);
        };
        FEncoding = BlockMarker().MarkFile(path, take, FOnSentence);
        return;
    }
    const TDecodedText input = DecodeText(ReadWholeFile(path, FText), FEncodingChoice);
    FEncoding = input.Encoding;
    FAnalyser->SetEncoding(FEncoding);
    FAnalyser->MarkText(input.Text, path, 1, FOptions, FOnSentence, *FResults);
    if (FStream)
        FStream->Take(*FResults);
}

bool TOstrelle::StreamResultsTo(const std::string &fileName)
{
    if (TrimControl(fileName).empty())
        return false;
    try {
        auto stream = std::make_unique<TResultStream>(fileName, FOptions.LineNo != 0);
        if (!FResults->Empty())
            stream->Take(*FResults);
        FStream = std::move(stream);
        return true;
    } catch (const std::exception &) {
        return false;
    }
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
        if (FStream && FStream->Path() == fileName) {
            const std::unique_ptr<TResultStream> stream = std::move(FStream);
            // The marking is over: its threads and their memory are let go on a thread of their
            // own while the file is flushed and renamed (or here, when no thread can be started),
            // at the lowest priority: what else the run still does (a profile) comes first.
            std::jthread release;
            if (FBlockMarker) {
                try {
                    release = std::jthread([marker = std::move(FBlockMarker)]() mutable {
                        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);  // this thread only
                        marker.reset();
                    });
                } catch (const std::system_error &) {
                }
            }
            stream->Finish();
            return true;
        }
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
