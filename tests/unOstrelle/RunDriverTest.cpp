// The shared marking run: the order of its hooks, per-file and combined saving, the sentence
// observer, and a run stopped by an engine that cannot start or an input that cannot be read.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>

#include "EngineTestSupport.h"
#include "unOstrelle/RunDriver.h"

namespace {

// Each hook appends a line to Log, so the tests compare the exact order in which the run calls
// them.
class RunDriverTest : public TTempDirTest {
protected:
    void SetUp() override
    {
        TTempDirTest::SetUp();
        // The word list holds only "yes", so "alpha" and "beta" are the one new word of their
        // inputs.
        WriteFileBytes("words.txt", "yes\n");
        WriteFileBytes("a.txt", "yes alpha\r\n");
        WriteFileBytes("b.seg", "yes beta\n");
        // The inputs are relative to the working folder and are marked in this order.
        Request.WordListPath = "words.txt";
        Request.Inputs = {"a.txt", "b.seg"};
        Hooks.Lemmatiser = TFakeLemmatiser::Table();
        Hooks.OnMessage = [this](const std::string &text) { Log.push_back("message " + text); };
        // Each reading of the clock is logged and 100 ms later than the one before.
        Hooks.NowMs = [this] {
            Log.push_back("clock");
            // Now starts at 0, so readings go 100, 200, 300 and on. Every elapsed time in the log
            // is a difference of two readings.
            return Now += 100;
        };
        Hooks.OnMarkingStarts = [this] { Log.push_back("starts"); };
        // next is the index of the input about to be marked. It is also called once with the input
        // count after the last input.
        Hooks.BetweenFiles = [this](size_t next) { Log.push_back("between " + std::to_string(next)); };
        Hooks.OnMarkingEnds = [this](int64_t elapsedMs) {
            Log.push_back("ends " + std::to_string(elapsedMs));
        };
    }

    TRunRequest Request;
    TRunHooks Hooks;
    std::vector<std::string> Log;
    int64_t Now = 0;
};

TEST_F(RunDriverTest, PerFileRunCallsItsHooksInOrderAndSavesBesideEachInput)
{
    Hooks.OnProgress = [this](const TRunProgress &p) {
        Log.push_back("progress " + std::to_string(p.FilesDone) + "/" + std::to_string(p.FilesTotal) + " " +
                      std::to_string(p.Sentences) + " " + std::to_string(p.ElapsedMs));
    };
    // The clock reads 100 at the start. After "between 0" it reads 200 and progress reports 0/2
    // with elapsed 100. After "between 1" it reads 300 and reports 1/2 with one sentence, elapsed
    // 200. After the last input a reading of 400 gives ends 300. Progress follows BetweenFiles
    // only while inputs remain.
    const TRunResult result = RunMarking(Request, Hooks);
    EXPECT_EQ(
        Log,
        (std::vector<std::string>{"clock", "starts", "between 0", "clock", "progress 0/2 0 100", "between 1",
                                  "clock", "progress 1/2 1 200", "between 2", "clock", "ends 300"}));
    EXPECT_FALSE(result.Error);
    EXPECT_EQ(result.FilesMarked, 2u);
    EXPECT_EQ(result.ElapsedMs, 300);
    EXPECT_TRUE(result.AllSaved);
    // Each per-file result sits beside its input under the input's name with .mrk. Under default
    // options a record is an empty length field, the sentence, the new word in brackets and an
    // empty file name.
    EXPECT_EQ(ReadFileBytes("a.mrk"), "\tyes alpha\t(alpha)\t\r\n");
    EXPECT_EQ(ReadFileBytes("b.mrk"), "\tyes beta\t(beta)\t\r\n");
    EXPECT_EQ(TFakeLemmatiser::Frees, 1);  // the engine is gone when the run returns
}

TEST_F(RunDriverTest, ClockIsReadOnlyAtTheStartAndAfterTheLastInputWithoutProgress)
{
    // Without OnProgress the clock is read only twice, at 100 and 200, so the run reports 100 ms.
    RunMarking(Request, Hooks);
    EXPECT_EQ(Log,
              (std::vector<std::string>{"clock", "starts", "between 0", "between 1", "between 2", "clock",
                                        "ends 100"}));
}

TEST_F(RunDriverTest, CombinedResultsAreSavedWhereTheShellChoosesAfterTheTimeIsTaken)
{
    // Combined mode writes every input's records to one file, and LineNo numbers them across
    // inputs.
    Request.Saving = TSaveMode::Combined;
    Request.Options.LineNo = 1;
    ::mkdir("dir.mrk", 0755);
    struct TCase {
        std::optional<TCombinedTarget> Target;
        bool AllSaved;
        std::vector<std::string> Messages;
    };
    // A chosen file is saved. A cancelled choice (nullopt) leaves the results unsaved with no
    // message. A folder as target fails with a message.
    const TCase cases[] = {
        {TCombinedTarget{"all.mrk"}, true, {}},
        {std::nullopt, false, {}},
        {TCombinedTarget{"dir.mrk"},
         false,
         {"message Can't save results to \"dir.mrk\", please check whether the folder is writable!"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Target ? c.Target->Path : "cancelled");
        Log.clear();
        // The chooser is asked once, after "ends", so the time taken leaves out the choosing.
        Hooks.ChooseCombinedTarget = [&] {
            Log.push_back("choose");
            return c.Target;
        };
        const TRunResult result = RunMarking(Request, Hooks);
        std::vector<std::string> expected = {"clock",     "starts", "between 0", "between 1",
                                             "between 2", "clock",  "ends 100",  "choose"};
        expected.insert(expected.end(), c.Messages.begin(), c.Messages.end());
        EXPECT_EQ(Log, expected);
        EXPECT_EQ(result.AllSaved, c.AllSaved);
        EXPECT_EQ(result.FilesMarked, 2u);
    }
    // all.mrk holds the first case's records, numbered 1 and 2 over both inputs.
    EXPECT_EQ(ReadFileBytes("all.mrk"), "1.\t\tyes alpha\t(alpha)\t\r\n2.\t\tyes beta\t(beta)\t\r\n");
    // Combined mode makes no per-file result.
    EXPECT_FALSE(PathExists("a.mrk"));
}

TEST_F(RunDriverTest, CombinedTargetKnownAheadGetsTheRecordsAsTheyAreMadeAndIsReplacedAtTheEnd)
{
    Request.Saving = TSaveMode::Combined;
    Request.Options.LineNo = 1;
    // With a target known before the run, the chooser is never asked (checked below).
    Request.CombinedTarget = TCombinedTarget{"all.mrk"};
    Request.BlockBytes = 8;  // several blocks per input when marking on threads
    Hooks.ChooseCombinedTarget = [this] {
        Log.push_back("choose");
        return std::optional<TCombinedTarget>();
    };
    const std::string expected = "1.\t\tyes alpha\t(alpha)\t\r\n2.\t\tyes beta\t(beta)\t\r\n";
    for (const unsigned jobs : {1u, 2u}) {
        SCOPED_TRACE(jobs);
        Request.Jobs = jobs;
        Request.Inputs = {"a.txt", "b.seg"};
        WriteFileBytes("all.mrk", "previous\r\n");
        Log.clear();
        std::vector<std::string> heldWhileMarking;
        // The target is read at each of the three BetweenFiles calls. All three see the previous
        // bytes, because the file is replaced only when the run ends.
        Hooks.BetweenFiles = [&](size_t) { heldWhileMarking.push_back(ReadFileBytes("all.mrk")); };
        const TRunResult result = RunMarking(Request, Hooks);
        EXPECT_TRUE(result.AllSaved);
        EXPECT_EQ(heldWhileMarking, std::vector<std::string>(3, "previous\r\n"));
        EXPECT_EQ(ReadFileBytes("all.mrk"), expected);
        EXPECT_EQ(std::count(Log.begin(), Log.end(), "choose"), 0);

        // A run that stops at an unreadable input leaves the file as it was and nothing beside it.
        Request.Inputs = {"a.txt", "gone.txt", "b.seg"};
        // This run fails at gone.txt after a.txt. all.mrk keeps the result written just above, and
        // nothing else appears in the folder.
        EXPECT_TRUE(RunMarking(Request, Hooks).Error);
        EXPECT_EQ(ReadFileBytes("all.mrk"), expected);
        size_t entries = 0;
        for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("."))
            ++entries;
        EXPECT_EQ(entries, 5u);  // words.txt, basic.ini, a.txt, b.seg, all.mrk
    }
}

TEST_F(RunDriverTest, SentenceObserverSeesEveryRecordWithItsPathAndLine)
{
    WriteFileBytes("c.txt", "<s>\r\nyes gamma\r\n\r\n1.\tyes\rnope\n");
    Request.Inputs = {"c.txt", "a.txt"};
    // With index form on, the observed FileName is filled although the FileName option is off.
    Request.Options.AsIdx = 1;
    Request.Saving = TSaveMode::Combined;
    std::vector<std::string> seen;
    Hooks.OnSentence = [&](const TMarkedSentence &info, const std::string &path, size_t lineNo,
                           TTextEncoding) {
        seen.push_back(path + ":" + std::to_string(lineNo) + " " + std::string(info.Sentence) + " " +
                       std::to_string(info.SenLen) + " " + std::string(info.NewWordList) + " " +
                       std::string(info.FileName));
    };
    RunMarking(Request, Hooks);
    // The observer's new-word list has no brackets. "1.\tyes" stays whole, with length 1 and no
    // new words.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"c.txt:2 yes gamma 2 gamma c.txt", "c.txt:4 1.\tyes 1  c.txt",
                                        "c.txt:5 nope 1 nope c.txt", "a.txt:1 yes alpha 2 alpha a.txt"}));
}

TEST_F(RunDriverTest, NewWordsComeWithOneNumberForEachPieceOnOneThreadOrMany)
{
    // "Zyx" and "zyx" are different words, and a repeat within one sentence counts each time.
    // c.txt gives 3 + 1 + 3 new words and a.txt gives alpha, making 8, four of them distinct.
    WriteFileBytes("c.txt", "Zyx zyx Zyx\nyes qqq\nqqq Zyx zyx\n");
    Request.Inputs = {"c.txt", "a.txt"};
    Request.BlockBytes = 8;  // a block a line when marking on threads
    for (const unsigned jobs : {1u, 2u}) {
        SCOPED_TRACE(jobs);
        Request.Jobs = jobs;
        std::map<std::string, uint32_t> numbers;  // of each new word, whose pieces are the words themselves
        std::set<uint32_t> distinct;
        size_t words = 0;
        Hooks.OnSentence = [&](const TMarkedSentence &info, const std::string &, size_t, TTextEncoding) {
            // There is one number for each new-word occurrence, in the order of NewWordList.
            ASSERT_EQ(info.NewWordSlots.size(), static_cast<size_t>(info.NewWordCount));
            std::string_view list = info.NewWordList;
            for (const uint32_t number : info.NewWordSlots) {
                const std::string word(list.substr(0, list.find('|')));
                // The last word has no '|' after it, so min keeps remove_prefix within the view.
                list.remove_prefix(std::min(list.size(), word.size() + 1));
                EXPECT_NE(number, 0u) << word;
                // emplace keeps the first number seen for a word, so this fails if the word later
                // gets another number, in another sentence, file or thread.
                EXPECT_EQ(numbers.emplace(word, number).first->second, number) << word;
                distinct.insert(number);
                ++words;
            }
        };
        RunMarking(Request, Hooks);
        EXPECT_EQ(words, 8u);
        EXPECT_EQ(numbers.size(), 4u);  // Zyx, zyx, qqq, alpha
        // Four distinct numbers for four words means no two words share a number.
        EXPECT_EQ(distinct.size(), 4u);
    }
}

TEST_F(RunDriverTest, BaseFormsFoundWhileMarkingCanBeLookedUpAfterTheRun)
{
    for (const unsigned jobs : {1u, 2u}) {
        SCOPED_TRACE(jobs);
        // alpha gets the base form "alp". The count checked at the end must start from zero in
        // each loop.
        TFakeLemmatiser::Reset({{"alpha", "alp"}});
        Request.Jobs = jobs;
        TKnownBaseForms known;
        // The callable handed over is kept and called after RunMarking has returned.
        Hooks.OnKnownBaseForms = [&](TKnownBaseForms given) { known = std::move(given); };
        RunMarking(Request, Hooks);
        ASSERT_TRUE(known);
        // The engine is gone, what it found is not; "gamma" was never marked.
        std::vector<TBaseFormQuery> queries(3);
        queries[0].Lower = "alpha";
        queries[1].Lower = "gamma";
        queries[2].Lower = "beta";
        // Each query is filled in place with Known and Base.
        known(queries);
        EXPECT_TRUE(queries[0].Known);
        EXPECT_EQ(queries[0].Base, "alp");
        EXPECT_FALSE(queries[1].Known);
        // beta has no table entry and is known with itself as its base.
        EXPECT_TRUE(queries[2].Known);
        EXPECT_EQ(queries[2].Base, "beta");
        // The lookup answers from what the run found without asking the lemmatiser again, so alpha
        // was asked once.
        EXPECT_EQ(std::count(TFakeLemmatiser::Asked.begin(), TFakeLemmatiser::Asked.end(), "alpha"), 1);
    }
}

TEST_F(RunDriverTest, UnreadableInputStopsTheRunKeepingWhatWasSaved)
{
    Request.Inputs = {"a.txt", "gone.txt", "b.seg"};
    const TRunResult result = RunMarking(Request, Hooks);
    ASSERT_TRUE(result.Error);
    // The error names the full path and the system's reason.
    EXPECT_EQ(*result.Error, "Cannot open file \"" + PathOf("gone.txt") + "\". No such file or directory");
    EXPECT_EQ(result.FilesMarked, 1u);
    EXPECT_FALSE(result.AllSaved);
    // The run stops at the failure: no clock reading, progress or "ends" follows "between 1".
    EXPECT_EQ(Log, (std::vector<std::string>{"clock", "starts", "between 0", "between 1"}));
    // a.mrk, saved before the failure, stays, and b.seg is never marked.
    EXPECT_TRUE(PathExists("a.mrk"));
    EXPECT_FALSE(PathExists("b.mrk"));
    EXPECT_EQ(TFakeLemmatiser::Frees, 1);
}

TEST_F(RunDriverTest, EngineThatCannotStartStopsTheRunBeforeMarking)
{
    ::mkdir("basic.ini", 0755);
    // basic.ini is a folder, so the engine cannot create it. The run ends after the first clock
    // reading, before "starts". The lemmatiser was still loaded once and freed once.
    const TRunResult result = RunMarking(Request, Hooks);
    ASSERT_TRUE(result.Error);
    EXPECT_EQ(*result.Error, "Cannot create file \"" + PathOf("basic.ini") + "\". Is a directory");
    EXPECT_EQ(Log, (std::vector<std::string>{"clock"}));
    EXPECT_EQ(TFakeLemmatiser::Loads, 1);
    EXPECT_EQ(TFakeLemmatiser::Frees, 1);
}

}  // namespace
