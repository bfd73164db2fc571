// TOstrelle's life: construction (lemmatiser, ignore-list file, both word lists), options, results.
// Tested by tests/unOstrelle/EngineTest.cpp.
#include <sys/stat.h>

#include "ComFunc/AnsiCase.h"
#include "unOstrelle/unOstrelle.h"

namespace {

/// Whether something other than a folder exists under `name`.
bool FileExists(const std::string &name)
{
    struct stat info { };
    return ::stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace

TOstrelle::TOstrelle(const std::string &wordListPath, const std::string &ignoreListName,
                     TMessageSink onMessage, const TLemmatiser &lemmatiser, TEncodingChoice encoding)
    : FOnMessage(std::move(onMessage)), FEncodingChoice(encoding), FLemmatiser(lemmatiser)
{
    // A failure here leaves the constructor through the members' destructors: the lists are
    // freed and the lemmatiser's tables released, balancing the load above.
    if (!FileExists(ignoreListName))
        WriteLineFile(ignoreListName, {});
    if (!TrimControl(ignoreListName).empty())
        LoadList(FIgnoreList, ignoreListName);
    if (!TrimControl(wordListPath).empty())
        LoadList(FWordList, wordListPath);
}

TOstrelle::~TOstrelle() = default;

void TOstrelle::LoadList(THashedStringList &list, const std::string &path)
{
    try {
        list.AssignText(ReadWordListText(path, FEncodingChoice));
    } catch (const std::exception &) {
        list.Assign({});
        if (FOnMessage)
            FOnMessage("Can't load \"" + path + "\"!");
    }
}

void TOstrelle::SetOptions(TMarkOptions options)
{
    FOptions = options;
}

void TOstrelle::ClearResults()
{
    FResults.Clear();
}
