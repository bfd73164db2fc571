// Marking on several threads: records, their order, the encoding of every block, what the
// sentence observer is told and the error of a failing block are those of marking on one thread,
// also with inputs read and marked ahead (many small files, a missing one, a failure ahead, files
// asked for out of the expected order); the lemmatiser is loaded and freed in pairs. Run under
// ThreadSanitizer by the test script.
#include <atomic>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "EngineTestSupport.h"
#include "unOstrelle/PathParts.h"

namespace {

std::atomic<int> gLoads{0};
std::atomic<int> gFrees{0};

/// A lemmatiser without shared state: "-s" words lose their "s", and "boom" fails.
void SafeDeInflect(const char *word, unsigned char *result)
{
    if (std::strcmp(word, "boom") == 0)
        throw std::runtime_error("lemmatiser failed on boom");
    size_t length = std::strlen(word);
    if (length > 3 && word[length - 1] == 's')
        --length;
    result[0] = static_cast<unsigned char>(length);
    std::memcpy(result + 1, word, length);
}

const TLemmatiser kSafeLemmatiser{[] { ++gLoads; }, SafeDeInflect, [] { ++gFrees; }};

/// A file of `lines` sentence lines in every kind of line end, with blank and tag-only lines
/// between them, UTF-8 typographic marks in every tenth line and `extra` inserted after line 100.
std::string Corpus(int lines, const std::string &extra = "")
{
    const char *const ends[] = {"\r\n", "\n", "\r", "\n\r"};
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "  Line " + std::to_string(i) + " holds cats, dogs and word" + std::to_string(i % 37);
        text += i % 10 == 0 ? " don\xE2\x80\x99t \xE2\x80\x9Cquote\xE2\x80\x9D" : " don't";
        text += ends[i % 4];
        if (i % 7 == 0)
            text += "<s>\r\n\t \n";
        if (i == 100)
            text += extra;
    }
    return text;
}

struct TMarked {
    std::vector<std::string> Records;
    std::string Error;
    std::vector<std::string> Observed;  // what the observer was told, one line per sentence
    size_t FilesMarked = 0;

    bool operator==(const TMarked &) const = default;
};

/// A run of the engine: the inputs it expects and those it is then asked for, in order.
struct TInputs {
    std::vector<std::string> Expected;
    std::vector<std::string> Asked;
};

class BlockMarkingTest : public TTempDirTest {
protected:
    void SetUp() override
    {
        TTempDirTest::SetUp();
        WriteFileBytes("words.txt", "cat\ndog\nand\nholds\nline\n");
    }

    /// Marks the inputs (paths relative to the test folder) until one fails.
    TMarked Mark(const TInputs &inputs, unsigned jobs, size_t blockBytes, TMarkOptions options,
                 bool observe = true)
    {
        TMarked marked;
        {
            TOstrelle engine("words.txt", "basic.ini", Sink(), kSafeLemmatiser);
            engine.SetOptions(options);
            engine.SetJobs(jobs, blockBytes);
            if (observe)
                engine.SetSentenceObserver([&marked](const TMarkedSentence &s, const std::string &path,
                                                     size_t lineNo, TTextEncoding encoding) {
                    marked.Observed.push_back(FileNamePart(path) + ":" + std::to_string(lineNo) + " " +
                                              (encoding == TTextEncoding::Utf8 ? "utf-8 " : "8-bit ") +
                                              std::string(s.FileName) + " " + std::to_string(s.SenLen) + " " +
                                              std::to_string(s.NewWordCount) + " (" +
                                              std::string(s.NewWordList) + ") " + std::string(s.Sentence));
                });
            std::vector<std::string> expected;
            for (const std::string &name : inputs.Expected)
                expected.push_back(PathOf(name));
            engine.ExpectInputs(expected);
            try {
                for (const std::string &name : inputs.Asked) {
                    engine.ProcessFile(PathOf(name));
                    ++marked.FilesMarked;
                }
            } catch (const std::exception &error) {
                marked.Error = error.what();
            }
            marked.Records = engine.Results();
        }
        EXPECT_EQ(gLoads.load(), gFrees.load());
        return marked;
    }
    /// `text` in input.txt, marked twice.
    TMarked Mark(const std::string &text, unsigned jobs, size_t blockBytes, TMarkOptions options)
    {
        WriteFileBytes("input.txt", text);
        return Mark({{"input.txt", "input.txt"}, {"input.txt", "input.txt"}}, jobs, blockBytes, options,
                    false);
    }
};

TEST_F(BlockMarkingTest, ManyThreadsGiveTheRecordsOfOne)
{
    TMarkOptions index;
    index.AsIdx = 1;
    TMarkOptions columns;
    columns.SenLen = columns.NewWordCount = columns.FileName = 1;
    const std::string text = Corpus(400);
    for (const TMarkOptions &options : {index, columns}) {
        const TMarked single = Mark(text, 1, 64, options);
        ASSERT_EQ(single.Records.size(), 800u);
        EXPECT_NE(single.Records[0].find("\t(quote)\t"), std::string::npos) << single.Records[0];
        for (unsigned jobs : {2u, 3u, 8u})
            for (size_t blockBytes : {size_t{1}, size_t{64}, size_t{5000}, text.size()}) {
                const TMarked parallel = Mark(text, jobs, blockBytes, options);
                EXPECT_EQ(parallel.Records, single.Records) << jobs << " jobs, blocks of " << blockBytes;
                EXPECT_EQ(parallel.Error, "");
            }
    }
}

TEST_F(BlockMarkingTest, AFailingBlockKeepsTheRecordsBeforeItsFailureAndRaisesItsError)
{
    const std::string text = Corpus(300, "some boom here\r\n");
    const TMarked single = Mark(text, 1, 64, {});
    EXPECT_EQ(single.Error, "lemmatiser failed on boom");
    EXPECT_EQ(single.Records.size(), 101u);
    for (unsigned jobs : {2u, 8u}) {
        const TMarked parallel = Mark(text, jobs, 64, {});
        EXPECT_EQ(parallel.Error, single.Error);
        EXPECT_EQ(parallel.Records, single.Records);
    }
}

TEST_F(BlockMarkingTest, TheObserverIsToldWhatOneThreadTellsIt)
{
    WriteFileBytes("utf8.txt", Corpus(300));
    WriteFileBytes("eight.txt", "Caf\xE9 cats \x93here\x94\r\n\r\nline dogs\n");
    WriteFileBytes("blank.txt", "\r\n\r\n");
    const TInputs inputs{{"utf8.txt", "eight.txt", "blank.txt", "utf8.txt"},
                         {"utf8.txt", "eight.txt", "blank.txt", "utf8.txt"}};
    TMarkOptions columns;
    columns.SenLen = columns.NewWordCount = 1;
    const TMarked single = Mark(inputs, 1, 64, columns);
    ASSERT_EQ(single.Observed.size(), 602u);
    EXPECT_EQ(single.Observed[300].rfind("eight.txt:1 8-bit eight.txt 3 ", 0), 0u) << single.Observed[300];
    EXPECT_EQ(single.Observed[301].rfind("eight.txt:3 8-bit eight.txt 2 ", 0), 0u) << single.Observed[301];
    EXPECT_EQ(single.Observed[302].rfind("utf8.txt:1 utf-8 utf8.txt ", 0), 0u) << single.Observed[302];
    for (unsigned jobs : {2u, 3u, 8u})
        for (size_t blockBytes : {size_t{1}, size_t{64}, size_t{5000}, size_t{1} << 20})
            EXPECT_EQ(Mark(inputs, jobs, blockBytes, columns), single)
                << jobs << " jobs, blocks of " << blockBytes;
}

// Inputs read and marked ahead: nothing of an input reaches the results or the observer, and no
// error of it is raised, before it is asked for; a missing input, a folder and a failing block
// stop the run where one thread stops it.
TEST_F(BlockMarkingTest, InputsMarkedAheadGiveTheRunOfOneThread)
{
    std::vector<std::string> small;
    for (int i = 0; i < 30; ++i) {
        small.push_back("s" + std::to_string(i) + ".txt");
        std::string text;
        for (int line = 0; line <= i % 4; ++line)
            text += "File " + std::to_string(i) + " line " + std::to_string(line) + " has cats and word" +
                std::to_string(i) + "\r\n";
        WriteFileBytes(small.back(), text);
    }
    WriteFileBytes("boom.txt", "cats here\nthen boom\nnever\n");
    WriteFileBytes("large.txt", Corpus(200));
    std::filesystem::create_directory(PathOf("folder.txt"));
    /// The small files with `name` put in before the small file `at`.
    auto with = [&small](const std::string &name, size_t at) {
        std::vector<std::string> inputs = small;
        inputs.insert(inputs.begin() + static_cast<std::ptrdiff_t>(at), name);
        return inputs;
    };
    std::vector<std::string> reordered = with("large.txt", 3);
    std::swap(reordered[5], reordered[20]);
    struct TCase {
        const char *Name;
        TInputs Inputs;
        bool Fails;
    };
    const TCase cases[] = {
        {"many small files", {small, small}, false},
        {"a large file among them", {with("large.txt", 3), with("large.txt", 3)}, false},
        {"a missing input", {with("missing.txt", 12), with("missing.txt", 12)}, true},
        {"a folder", {with("folder.txt", 12), with("folder.txt", 12)}, true},
        {"a failing block", {with("boom.txt", 12), with("boom.txt", 12)}, true},
        {"asked out of order", {with("large.txt", 3), reordered}, false},
        {"nothing expected", {{}, small}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TMarked single = Mark(c.Inputs, 1, 64, {});
        EXPECT_EQ(single.FilesMarked, c.Fails ? 12u : c.Inputs.Asked.size()) << single.Error;
        for (unsigned jobs : {2u, 3u, 8u})
            for (size_t blockBytes : {size_t{64}, size_t{1} << 20})
                EXPECT_EQ(Mark(c.Inputs, jobs, blockBytes, {}), single)
                    << jobs << " jobs, blocks of " << blockBytes;
    }
}

}  // namespace
