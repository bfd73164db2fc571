// Recording a run's profile through its hooks.
#include <algorithm>
#include <ctime>
#include <sys/stat.h>
#include <system_error>
#include <utility>

#include "unOstrelle/ClosingMessage.h"
#include "unOstrelle/ProtectedFiles.h"
#include "unOstrelle/TextEncoding.h"
#include "unOstrelle/WordList.h"
#include "unProfile/ProfileRecorder.h"
#include "unProfile/ProfileReport.h"

namespace {

/// The entries of the word list at `path`, 0 when it is not given or cannot be read.
int64_t WordListSize(const std::string &path)
{
    try {
        return path.empty() ? 0 : static_cast<int64_t>(ReadLineFile(path).size());
    } catch (const std::exception &) {
        return 0;
    }
}

/// The local time now as "YYYY-MM-DD HH:MM".
std::string LocalDateNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

}  // namespace

TSentenceKeeping WindowKeeping(const std::vector<std::string> &inputs)
{
    size_t bytes = 0;
    for (const std::string &input : inputs) {
        struct stat info { };
        if (::stat(input.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            bytes += static_cast<size_t>(info.st_size);
    }
    return TSentenceKeeping{SIZE_MAX, true, std::max<size_t>(bytes, 1 << 22)};
}

TSentenceKeeping ReportKeeping()
{
    return TSentenceKeeping{kReportReadableRows, false, SIZE_MAX};
}

TProfileRecorder::TProfileRecorder(const TRunRequest &request, TSentenceKeeping keeping,
                                   std::shared_ptr<const TLevelSet> levels)
    : FInputs(request.Inputs), FWordListPath(request.WordListPath), FIgnoreListName(request.IgnoreListName),
      FEncoding(request.Encoding), FLemmatiser(TLemmatiser::Library()),
      FCollector(
          [this](std::span<TBaseFormQuery> queries) {
              // Mostly marking has asked the lemmatiser already.
              if (FKnownBaseForms)
                  FKnownBaseForms(queries);
              for (TBaseFormQuery &query : queries)
                  if (!query.Known)
                      query.Base = BaseForm(FLemmatiser, query.Lower);
          },
          keeping)
{
    if (levels && levels->Size() > 0) {
        FIgnoreList = std::make_shared<THashedStringList>();
        FLevels = std::make_unique<TLevelCollector>(std::make_shared<TLevelIndex>(
            std::move(levels), FIgnoreList, [this](std::string_view lower) { return BaseFormOf(lower); }));
    }
    // The level profile reads every sentence's text.
    if (request.Jobs <= 1)
        FRelay = std::make_unique<TSentenceRelay>(
            [this](const TMarkedSentence &sentence, size_t lineNo, TTextEncoding encoding) {
                Add(sentence, lineNo, encoding);
            },
            [this](size_t next) { Between(next); }, keeping.KeepOthers || FLevels);
}

void TProfileRecorder::Add(const TMarkedSentence &sentence, size_t lineNo, TTextEncoding encoding)
{
    FCollector.AddSentence(static_cast<int64_t>(lineNo), sentence, encoding);
    if (FLevels)
        FLevels->AddSentence(static_cast<int64_t>(lineNo), sentence.Sentence, encoding);
}

std::string TProfileRecorder::BaseFormOf(std::string_view lower) const
{
    TBaseFormQuery query{lower, {}, false};
    if (FKnownBaseForms)
        FKnownBaseForms(std::span<TBaseFormQuery>(&query, 1));
    return query.Known ? query.Base : BaseForm(FLemmatiser, lower);
}

void TProfileRecorder::Attach(TRunHooks &hooks)
{
    if (hooks.Lemmatiser)
        FLemmatiser = *hooks.Lemmatiser;
    hooks.BetweenFiles = [this, before = std::move(hooks.BetweenFiles)](size_t next) {
        if (!FRelay) {
            Between(next);
        } else {
            FRelay->Between(next);
            if (next >= FInputs.size())
                FRelay->Wait();
        }
        if (next >= FInputs.size())
            Settle();
        if (before)
            before(next);
    };
    hooks.OnMarkingStarts = [this, before = std::move(hooks.OnMarkingStarts)] {
        // The engine has made the ignore list when it was missing; it is read as the engine read it.
        if (FIgnoreList) {
            try {
                FIgnoreList->AssignText(ReadWordListText(FIgnoreListName, FEncoding));
            } catch (const std::exception &) {
            }
        }
        if (before)
            before();
    };
    hooks.OnKnownBaseForms = [this, before = std::move(hooks.OnKnownBaseForms)](TKnownBaseForms known) {
        FKnownBaseForms = known;
        if (before)
            before(std::move(known));
    };
    hooks.OnMarkingEnds = [this, before = std::move(hooks.OnMarkingEnds)](int64_t elapsedMs) {
        // When no thread can be started, Finish makes the profile instead.
        try {
            FMaking = std::thread([this, elapsedMs] {
                try {
                    Make(elapsedMs);
                } catch (...) {
                    FMakingError = std::current_exception();
                }
            });
        } catch (const std::system_error &) {
        }
        if (before)
            before(elapsedMs);
    };
    hooks.OnSentence = [this, before = std::move(hooks.OnSentence)](const TMarkedSentence &sentence,
                                                                    const std::string &path, size_t lineNo,
                                                                    TTextEncoding encoding) {
        if (FRelay)
            FRelay->Add(sentence, lineNo, encoding);
        else
            Add(sentence, lineNo, encoding);
        if (before)
            before(sentence, path, lineNo, encoding);
    };
}

TProfileRecorder::~TProfileRecorder()
{
    if (FMaking.joinable())
        FMaking.join();
    if (FSettling.joinable())
        FSettling.join();
}

void TProfileRecorder::Between(size_t next)
{
    if (next >= FInputs.size())
        return;
    FCollector.BeginFile(FInputs[next]);
    if (FLevels)
        FLevels->BeginFile();
}

void TProfileRecorder::Settle()
{
    // The glossary is sorted on a thread of its own while the run saves its results and lets its
    // engine go (or later, by Make, when no thread can be started); a failure is raised by Make.
    // Settling asks the base forms of the words: the lemmatiser's tables are held until it is done.
    FLemmatiserHold.emplace(FLemmatiser);
    try {
        FSettling = std::thread([this] {
            try {
                FCollector.Settle();
            } catch (...) {
                FSettlingError = std::current_exception();
            }
        });
    } catch (const std::system_error &) {
    }
}

void TProfileRecorder::Make(int64_t elapsedMs)
{
    // What the run was is found out while the glossary may still be being sorted.
    TRunInfo run{LocalDateNow(), FWordListPath, WordListSize(FWordListPath), FormatSeconds(elapsedMs, '.')};
    TProtectedFiles files = FilesOfRun(FInputs, FWordListPath, FIgnoreListName);
    if (FSettling.joinable())
        FSettling.join();
    if (FSettlingError)
        std::rethrow_exception(std::exchange(FSettlingError, nullptr));
    TProfile profile = FCollector.Finish(std::move(run));
    if (FLevels)
        profile.Levels = FLevels->Finish(profile);
    FLemmatiserHold.reset();
    profile.Protected = std::move(files);
    FProfile = std::move(profile);
    if (FReady)
        FReady(*FProfile);
}

TProfile TProfileRecorder::Finish(const TRunResult &result)
{
    if (FMaking.joinable())
        FMaking.join();
    if (FMakingError)
        std::rethrow_exception(std::exchange(FMakingError, nullptr));
    if (!FProfile)
        Make(result.ElapsedMs);  // the run did not say when its marking ended, or no thread started
    TProfile profile = std::move(*FProfile);
    FProfile.reset();
    return profile;
}
