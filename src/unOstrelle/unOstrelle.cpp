// TOstrelle's life: construction (lemmatiser, ignore-list file, both word lists), options, results.
// Tested by tests/unOstrelle/EngineTest.cpp.
#include <sys/stat.h>

#include "ComFunc/AnsiCase.h"
#include "unOstrelle/BlockMarking.h"
#include "unOstrelle/RecordList.h"
#include "unOstrelle/ResultStream.h"
#include "unOstrelle/SentenceAnalyser.h"
#include "unOstrelle/unOstrelle.h"

namespace {

/// Whether something other than a folder exists under `name`.
bool FileExists(const std::string &name)
{
    struct stat info { };
    return ::stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// The size of a run's inputs, which the threads' shared memos are sized from, is counted over this
// many inputs at most (and scaled to all of them), and no further than this many bytes.
constexpr size_t kInputsSized = 10000;
constexpr uint64_t kEnoughInputBytes = uint64_t{1} << 27;

/// About how many bytes the files `paths` hold in all (what cannot be read as a file counts 0).
uint64_t InputBytes(const std::vector<std::string> &paths)
{
    uint64_t bytes = 0;
    size_t counted = 0;
    for (; counted < paths.size() && counted < kInputsSized && bytes < kEnoughInputBytes; ++counted) {
        struct stat info { };
        if (::stat(paths[counted].c_str(), &info) == 0 && S_ISREG(info.st_mode))
            bytes += static_cast<uint64_t>(info.st_size);
    }
    return counted == 0 ? 0 : bytes / counted * paths.size();
}

}  // namespace

TOstrelle::TOstrelle(const std::string &wordListPath, const std::string &ignoreListName,
                     TMessageSink onMessage, const TLemmatiser &lemmatiser, TEncodingChoice encoding)
    : FOnMessage(std::move(onMessage)), FEncodingChoice(encoding), FLemmatiser(lemmatiser),
      FWordList(std::make_shared<THashedStringList>()), FIgnoreList(std::make_shared<THashedStringList>()),
      FResults(std::make_unique<TRecordList>())
{
    // A failure here leaves the constructor through the members' destructors: the lists are
    // freed and the lemmatiser's tables released, balancing the load above.
    if (!FileExists(ignoreListName))
        WriteLineFile(ignoreListName, {});
    if (!TrimControl(ignoreListName).empty())
        LoadList(FIgnoreList, ignoreListName);
    if (!TrimControl(wordListPath).empty())
        LoadList(FWordList, wordListPath);
    FAnalyser = std::make_unique<TSentenceAnalyser>(FLemmatiser.EntryPoints(), FWordList, FIgnoreList);
}

TOstrelle::~TOstrelle() = default;

void TOstrelle::LoadList(std::shared_ptr<const THashedStringList> &list, const std::string &path)
{
    auto loaded = std::make_shared<THashedStringList>();
    try {
        loaded->AssignText(ReadWordListText(path, FEncodingChoice));
    } catch (const std::exception &) {
        loaded->Assign({});
        if (FOnMessage)
            FOnMessage("Can't load \"" + path + "\"!");
    }
    list = std::move(loaded);
}

void TOstrelle::SetOptions(TMarkOptions options)
{
    FOptions = options;
    FBlockMarker.reset();
}

void TOstrelle::SetSentenceObserver(TSentenceObserver observer)
{
    FOnSentence = std::move(observer);
    FBlockMarker.reset();
}

void TOstrelle::SetJobs(unsigned jobs, size_t blockBytes)
{
    FJobs = jobs > 0 ? jobs : 1;
    FBlockBytes = blockBytes > 0 ? blockBytes : 1;
    FBlockMarker.reset();
}

void TOstrelle::ExpectInputs(std::vector<std::string> paths)
{
    if (FJobs > 1)
        BlockMarker(InputBytes(paths)).Expect(std::move(paths));
    else
        FAnalyser->ShareVerdicts(FSharedVerdicts = std::make_shared<TSharedVerdicts>(
                                     TSharedVerdicts::PieceSlotsFor(InputBytes(paths))));
}

TKnownBaseForms TOstrelle::KnownBaseForms() const
{
    if (!FSharedVerdicts)
        return {};
    return [shared = std::shared_ptr<const TSharedVerdicts>(FSharedVerdicts)](
               std::span<TBaseFormQuery> queries) { shared->KnownBaseForms(queries); };
}

TBlockMarker &TOstrelle::BlockMarker(uint64_t inputBytes)
{
    if (!FBlockMarker) {
        const auto shared = FSharedVerdicts =
            std::make_shared<TSharedVerdicts>(TSharedVerdicts::PieceSlotsFor(inputBytes));
        std::vector<std::unique_ptr<TSentenceAnalyser>> analysers;
        for (unsigned i = 0; i < FJobs; ++i)
            analysers.push_back(std::make_unique<TSentenceAnalyser>(FLemmatiser.EntryPoints(), FWordList,
                                                                    FIgnoreList, shared));
        FBlockMarker = std::make_unique<TBlockMarker>(std::move(analysers), FBlockBytes, FOptions,
                                                      FEncodingChoice, static_cast<bool>(FOnSentence));
    }
    return *FBlockMarker;
}

void TOstrelle::ClearResults()
{
    FResults->Clear();
    FStream.reset();
}

TStringList TOstrelle::Results() const
{
    return FResults->ToStringList();
}

size_t TOstrelle::ResultCount() const
{
    return FResults->Size() + (FStream ? FStream->Records() : 0);
}
