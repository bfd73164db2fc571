// Marking a file on several threads: records, their order, the encoding of every block and the
// error of a failing block are those of marking on one thread; the lemmatiser is loaded and freed
// in pairs. Run under ThreadSanitizer by the test script.
#include <atomic>
#include <cstring>
#include <stdexcept>

#include "EngineTestSupport.h"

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
};

class BlockMarkingTest : public TTempDirTest {
protected:
    TMarked Mark(const std::string &text, unsigned jobs, size_t blockBytes, TMarkOptions options)
    {
        WriteFileBytes("words.txt", "cat\ndog\nand\nholds\nline\n");
        WriteFileBytes("input.txt", text);
        TMarked marked;
        {
            TOstrelle engine("words.txt", "basic.ini", Sink(), kSafeLemmatiser);
            engine.SetOptions(options);
            engine.SetJobs(jobs, blockBytes);
            try {
                engine.ProcessFile(PathOf("input.txt"));
                engine.ProcessFile(PathOf("input.txt"));
            } catch (const std::exception &error) {
                marked.Error = error.what();
            }
            marked.Records = engine.Results();
        }
        EXPECT_EQ(gLoads.load(), gFrees.load());
        return marked;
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

}  // namespace
