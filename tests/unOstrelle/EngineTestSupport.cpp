// Fixtures of the engine tests.
#include "EngineTestSupport.h"

#include <cstring>
#include <filesystem>
#include <mutex>

bool PathExists(const std::string &path)
{
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

int TFakeLemmatiser::Loads = 0;
int TFakeLemmatiser::Frees = 0;
std::vector<std::string> TFakeLemmatiser::Asked;

namespace {

std::map<std::string, std::string> gBaseForms;

void FakeLoad()
{
    ++TFakeLemmatiser::Loads;
}
void FakeFree()
{
    ++TFakeLemmatiser::Frees;
}
// Marking threads may ask at once, as they may ask the library.
std::mutex gAskedMutex;

// Writes a length-prefixed answer: a table entry "mice" to "mouse" gives result[0] = 5 followed by
// the five bytes, and a word not in the table comes back unchanged.
void FakeDeInflect(const char *word, unsigned char *result)
{
    {
        const std::lock_guard<std::mutex> lock(gAskedMutex);
        TFakeLemmatiser::Asked.emplace_back(word);
    }
    auto found = gBaseForms.find(word);
    std::string base = found == gBaseForms.end() ? std::string(word) : found->second;
    result[0] = static_cast<unsigned char>(base.size());
    std::memcpy(result + 1, base.data(), base.size());
}

}  // namespace

TLemmatiser TFakeLemmatiser::Table()
{
    return TLemmatiser{FakeLoad, FakeDeInflect, FakeFree};
}

void TFakeLemmatiser::Reset(std::map<std::string, std::string> baseForms)
{
    gBaseForms = std::move(baseForms);
    Loads = 0;
    Frees = 0;
    Asked.clear();
}

void TTempDirTest::SetUp()
{
    // The folder must exist before it is entered; TearDown undoes the two steps in reverse order.
    FFolder.emplace();
    FEntered.emplace(FFolder->Path());
    TFakeLemmatiser::Reset();
}

void TTempDirTest::TearDown()
{
    FEntered.reset();
    FFolder.reset();
}

std::unique_ptr<TOstrelle> TTempDirTest::MakeEngine(const std::string &wordListBytes,
                                                    std::map<std::string, std::string> baseForms)
{
    WriteFileBytes(PathOf("words.txt"), wordListBytes);
    // The reset comes before construction, so Loads counts only this engine's load.
    TFakeLemmatiser::Reset(std::move(baseForms));
    return std::make_unique<TOstrelle>(PathOf("words.txt"), "basic.ini", Sink(), TFakeLemmatiser::Table());
}

TSentInfo TOstrelleTestPeer::Mark(TOstrelle &engine, const std::string &sentence)
{
    TSentInfo info;
    info.Sentence = sentence;
    engine.FAnalyser->MarkSentence(info.Sentence, info);
    return info;
}
