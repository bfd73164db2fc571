// Marking files into mark and index records, skipped lines, line numbers and saving.
#include <sys/stat.h>

#include "EngineTestSupport.h"

using namespace std::string_literals;

namespace {

// The fixture's lists leave Tom as this sentence's only new word, which is why every expected
// record below carries "(Tom)" in its new-word field.
const std::string kSentence = "Tom's brother can't come (he's ill) with twenty-one friends at 5pm.";

class ResultFilesTest : public TTempDirTest {
protected:
    /// An engine with the worked example's lists and the given options, having marked `fileBytes`
    /// from the file "lesson.txt".
    std::unique_ptr<TOstrelle> Marked(const std::string &fileBytes, TMarkOptions options)
    {
        // The word list has one word a line with CRLF ends. The table maps "friends" to "friend",
        // so "friends" in the sentence is not listed as new.
        auto engine =
            MakeEngine("brother\r\ncome\r\nill\r\nwith\r\nfriend\r\nyes\r\n", {{"friends", "friend"}});
        engine->SetOptions(options);
        WriteFileBytes("lesson.txt", fileBytes);
        // The full path is given, yet the records carry only "lesson.txt", the name part.
        engine->ProcessFile(PathOf("lesson.txt"));
        return engine;
    }
};

// Takes the flags in the order line numbers, index form, sentence length, new-word count, file
// name. Every other option stays value-initialised.
TMarkOptions Options(bool lineNo, bool asIdx, bool senLen, bool count, bool fileName)
{
    TMarkOptions options{};
    options.LineNo = lineNo;
    options.AsIdx = asIdx;
    options.SenLen = senLen;
    options.NewWordCount = count;
    options.FileName = fileName;
    return options;
}

TEST_F(ResultFilesTest, RecordFormsByOptions)
{
    struct TCase {
        const char *Name;
        TMarkOptions Options;
        std::string Record;
    };
    // The input has two leading spaces and a trailing tab, and every record shows the sentence
    // without them. Fields are line number, length, count, sentence, new words and file name. The
    // length field stays even when empty, while the count field appears only with NewWordCount on.
    // In index form, length and count merge into one field of four digits each: 14 and 1 give
    // 00140001. That form also writes the file name with FileName off.
    const TCase cases[] = {
        {"all four", Options(true, false, true, true, true),
         "1.\t14\t1\t" + kSentence + "\t(Tom)\tlesson.txt"},
        {"none", Options(false, false, false, false, false), "\t" + kSentence + "\t(Tom)\t"},
        {"count only", Options(false, false, false, true, false), "\t1\t" + kSentence + "\t(Tom)\t"},
        {"length only", Options(false, false, true, false, false), "14\t" + kSentence + "\t(Tom)\t"},
        {"index", Options(false, true, false, false, false),
         "00140001\t" + kSentence + "\t(Tom)\tlesson.txt"},
        {"index, line numbers", Options(true, true, false, false, true),
         "1.\t00140001\t" + kSentence + "\t(Tom)\tlesson.txt"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        auto engine = Marked("  " + kSentence + "\t\r\n", c.Options);
        engine->SaveResults("out.mrk");
        // Every saved record ends with CRLF.
        EXPECT_EQ(ReadFileBytes("out.mrk"), c.Record + "\r\n");
    }
}

TEST_F(ResultFilesTest, IndexRecordWithoutNewWordsAndWideHead)
{
    // The lone "," and "." are not counted, giving length 3. With no new words, the count half is
    // 0000 and the new-word field is empty.
    auto engine = Marked("Yes , it is .\n", Options(false, true, false, false, false));
    EXPECT_EQ(engine->Results(), (TStringList{"00030000\tYes , it is .\t\tlesson.txt"}));

    // This gives 12345 pieces, the first three being the new "qqq". The length no longer fits four
    // digits and takes five (12345), while the count keeps four (0003).
    std::string longSentence;
    for (int i = 0; i < 12345; ++i)
        longSentence += i < 3 ? "qqq " : "yes ";
    engine = Marked(longSentence + "\n", Options(false, true, false, false, false));
    ASSERT_EQ(engine->Results().size(), 1u);
    EXPECT_TRUE(engine->Results()[0].starts_with("123450003\t")) << engine->Results()[0].substr(0, 12);
}

TEST_F(ResultFilesTest, SkippedLinesAndLineMarks)
{
    // Each line with the SenLen it gives, or -1 when it gives no record.
    const std::pair<std::string, int> lines[] = {
        {"", -1},   {" \t ", -1},   {"<s>", -1}, {"<s> </s>", 2},         {"<S>", 1},   {"<s><S>", -1},
        {"< >", 1}, {"<s>< >", -1}, {"7.\t", 1}, {"1.\tHe come yes.", 3}, {"12.\t", 1},
    };
    // Every line, skipped or not, ends with CRLF in the file.
    std::string file;
    for (const auto &[line, length] : lines)
        file += line + "\r\n";
    auto engine = Marked(file, Options(false, false, true, false, false));
    TStringList expected;
    for (const auto &[line, length] : lines) {
        if (length < 0)
            continue;
        // A line that gives a record always holds something other than space or tab, so begin is
        // never npos here. The expected sentence is the line trimmed of spaces and tabs at both
        // ends.
        size_t begin = line.find_first_not_of(" \t");
        size_t end = line.find_last_not_of(" \t");
        // SenLen is on, so the length comes first, then the trimmed line, then empty new-word and
        // file-name fields.
        expected.push_back(std::to_string(length) + "\t" + line.substr(begin, end - begin + 1) + "\t\t");
    }
    EXPECT_EQ(engine->Results(), expected);
}

TEST_F(ResultFilesTest, ByteOrderMarkIsDroppedAndLineEndsAreEquivalent)
{
    // The first word behind the mark is looked up like any other.
    auto engine = Marked("\xEF\xBB\xBFHello yes\rbye yes\n\rcome\0ignored\r\n"s,
                         Options(false, false, true, true, false));
    // The s suffix keeps the NUL and what follows it in the input. The mark is not part of the
    // first sentence. A lone CR, LF then CR, and CR LF each end a line, and nothing between LF and
    // CR gives a record. Bytes from the NUL to the line end are dropped, so "come" has length 1
    // and no new words.
    EXPECT_EQ(engine->Results(),
              (TStringList{"2\t1\tHello yes\t(Hello)\t", "2\t1\tbye yes\t(bye)\t", "1\t0\tcome\t\t"}));
}

TEST_F(ResultFilesTest, LineNumbersCountEveryHeldRecordAndAreWrittenIntoThem)
{
    // With LineNo on, a record starts with its number, then an empty length field.
    auto engine = Marked("yes\nyes\nyes\n", Options(true, false, false, false, false));
    engine->SaveResults("out.mrk");
    EXPECT_EQ(ReadFileBytes("out.mrk"), "1.\t\tyes\t\t\r\n2.\t\tyes\t\t\r\n3.\t\tyes\t\t\r\n");
    // Saving writes the numbers into the held records, so a second save puts new numbers in front
    // of the first ones.
    engine->SaveResults("again.mrk");
    EXPECT_TRUE(ReadFileBytes("again.mrk").starts_with("1.\t1.\t\tyes"));
}

TEST_F(ResultFilesTest, ResultsAccumulateOverFilesUntilCleared)
{
    // With FileName on, each record ends with the name of its file, and later files' records
    // follow earlier ones.
    auto engine = Marked("yes\n", Options(false, false, false, false, true));
    WriteFileBytes("second.seg", "come\n");
    engine->ProcessFile("second.seg");
    EXPECT_EQ(engine->Results(), (TStringList{"\tyes\t\tlesson.txt", "\tcome\t\tsecond.seg"}));
    engine->ClearResults();
    EXPECT_TRUE(engine->Results().empty());
}

TEST_F(ResultFilesTest, ShorterFileAfterALongerOneGivesOnlyItsOwnLines)
{
    // The file buffer is kept from file to file: bytes of the longer file must not show through.
    auto engine = Marked("yes yes yes\ncome come\nyes\n", Options(false, false, false, false, false));
    // Clearing leaves only the short file's record to compare.
    engine->ClearResults();
    // This file has no line end at all, and its last line still gives a record.
    WriteFileBytes("short.txt", "come");
    engine->ProcessFile("short.txt");
    EXPECT_EQ(engine->Results(), (TStringList{"\tcome\t\t"}));
}

TEST_F(ResultFilesTest, UnreadableInputRaisesAndKeepsEarlierResults)
{
    auto engine = Marked("yes\n", Options(false, false, false, false, false));
    ::mkdir("sub.txt", 0755);
    // Neither a missing file nor a folder can be read as input. Each raises EFOpenError, and the
    // earlier record stays held.
    for (const std::string &path : {std::string("gone.txt"), std::string("sub.txt")}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(engine->ProcessFile(path), EFOpenError);
        EXPECT_EQ(engine->Results().size(), 1u);
    }
}

TEST_F(ResultFilesTest, SaveFailuresAreReportedAndTouchNothing)
{
    auto engine = Marked("yes\n", Options(false, false, false, false, false));
    // An empty or blank target returns true and produces no message.
    EXPECT_TRUE(engine->SaveResults(""));
    EXPECT_TRUE(engine->SaveResults("   "));
    EXPECT_TRUE(Messages.empty());

    WriteFileBytes("keep.mrk", "old\r\n");
    ::mkdir("dir.mrk", 0755);
    // A missing folder and a target that is itself a folder fail with the same message. The held
    // results and the unrelated keep.mrk stay as they were.
    EXPECT_FALSE(engine->SaveResults("nofolder/out.mrk"));
    EXPECT_FALSE(engine->SaveResults("dir.mrk"));
    EXPECT_EQ(Messages,
              (std::vector<std::string>{
                  "Can't save results to \"nofolder/out.mrk\", please check whether the folder is writable!",
                  "Can't save results to \"dir.mrk\", please check whether the folder is writable!"}));
    EXPECT_EQ(engine->Results().size(), 1u);
    EXPECT_EQ(ReadFileBytes("keep.mrk"), "old\r\n");
}

TEST_F(ResultFilesTest, EmptyResultsWriteAnEmptyFile)
{
    auto engine = Marked("\r\n", Options(false, false, false, false, false));
    WriteFileBytes("out.mrk", "old\r\n");
    // A lone CRLF gives no record, yet saving still cuts the existing file down to zero bytes.
    EXPECT_TRUE(engine->SaveResults("out.mrk"));
    EXPECT_EQ(ReadFileBytes("out.mrk"), "");
}

}  // namespace
