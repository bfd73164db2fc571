// Fixtures of the engine tests.
#include "EngineTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

void WriteBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

std::string ReadBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
void FakeDeInflect(const char *word, unsigned char *result)
{
    TFakeLemmatiser::Asked.emplace_back(word);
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
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
    FPreviousDir = std::filesystem::current_path().string();
    std::filesystem::current_path(FDir);
    TFakeLemmatiser::Reset();
}

void TTempDirTest::TearDown()
{
    std::filesystem::current_path(FPreviousDir);
    std::error_code ignored;
    std::filesystem::permissions(FDir, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(FDir, ignored);
}

std::unique_ptr<TOstrelle> TTempDirTest::MakeEngine(const std::string &wordListBytes,
                                                    std::map<std::string, std::string> baseForms)
{
    WriteBytes(PathOf("words.txt"), wordListBytes);
    TFakeLemmatiser::Reset(std::move(baseForms));
    return std::make_unique<TOstrelle>(PathOf("words.txt"), "basic.ini", Sink(), TFakeLemmatiser::Table());
}

TSentInfo TOstrelleTestPeer::Mark(TOstrelle &engine, const std::string &sentence)
{
    engine.FSentInfo = TSentInfo{};
    engine.FSentInfo.Sentence = sentence;
    engine.MarkSentence();
    return engine.FSentInfo;
}

int32_t TOstrelleTestPeer::Tokenize(TOstrelle &engine, const std::string &sentence)
{
    engine.FTokens.clear();
    return engine.Tokenize(sentence);
}
