// End-to-end runs of the built ostrelle-mark with the real lemmatiser: result bytes, standard
// output and error, and exit statuses, each in a fresh working directory.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "MarkCli/ShippedWordLists.h"
#include "support/FileBytes.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"

using namespace std::string_literals;

namespace {

// Word list written as w.txt for every test, with CRLF line ends. With it, kSentence marks only
// "Tom", as the expected records show.
const std::string kWords = "brother\r\ncome\r\nill\r\nwith\r\nfriend\r\nyes\r\n";
const std::string kSentence = "Tom's brother can't come (he's ill) with twenty-one friends at 5pm.";

// Status is -1 when the shell did not exit normally, for example when it was killed by a signal.
struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Each test has its own TTempFolder. The program runs in its "work" subfolder, while its standard
// output and error go to files in the root. Those two files therefore never show up in the
// listings of Work at 853 and 1046.
class CliRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Created fresh for each test; tests that want another word list name it in their
        // arguments.
        std::filesystem::create_directory(Work);
        Write("w.txt", kWords);
    }

    void Write(const std::string &name, const std::string &bytes)
    {
        WriteFileBytes(Work + "/" + name, bytes);
    }
    std::string Read(const std::string &name) { return ReadFileBytes(Work + "/" + name); }
    bool Exists(const std::string &name) { return std::filesystem::exists(Work + "/" + name); }

    /// Runs ostrelle-mark in the working directory; `shellPrefix` runs first in the same shell.
    TRun Run(const std::vector<std::string> &args, const std::string &shellPrefix = "")
    {
        // The brace group lets shellPrefix (ulimit, trap, another exec) act in the same shell
        // before exec replaces that shell with the program. The status is then the program's own,
        // and the redirections after the group apply to it.
        std::string command =
            "cd " + ShellQuoted(Work) + " && { " + shellPrefix + " exec " + ShellQuoted(OSTRELLE_MARK_PATH);
        for (const std::string &arg : args) {
            command += ' ';
            command += ShellQuoted(arg);
        }
        command += "; } >";
        command += ShellQuoted(FRoot.PathOf("out"));
        command += " 2>";
        command += ShellQuoted(FRoot.PathOf("err"));
        // Standard input comes from /dev/null, so no run can wait for a terminal.
        command += " </dev/null";
        TRun run;
        int raw = std::system(command.c_str());
        run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.Out = ReadFileBytes(FRoot.PathOf("out"));
        run.Err = ReadFileBytes(FRoot.PathOf("err"));
        return run;
    }

private:
    TTempFolder FRoot;

protected:
    // Declared after FRoot, so FRoot is built first; this initializer needs it.
    const std::string Work = FRoot.PathOf("work");
};

/// Whether `text` is exactly the closing line for `files` files.
bool IsClosingLine(const std::string &text, int files)
{
    // regex_match must cover the whole text, so any message before or after the closing line fails
    // the check.
    return std::regex_match(
        text, std::regex(std::to_string(files) + R"( file\(s\), [0-9]+(\.[0-9]+)? second\(s\)!\n)"));
}

TEST_F(CliRunTest, PerFileModeWithAllColumnsAndAFreshIgnoreList)
{
    Write("lesson.txt", "  " + kSentence + "\r\nYes , it is .\r\n");
    Write("second.seg", "come\n");
    // Per-file mode. The relative lesson.txt and the absolute Work path of second.seg each give a
    // .mrk named after the input, with nothing on standard output.
    TRun run = Run({"--wordlist", "w.txt", "--line-numbers", "--length", "--count", "--file-name",
                    "lesson.txt", Work + "/second.seg"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(IsClosingLine(run.Err, 2)) << run.Err;
    EXPECT_EQ(run.Out, "");
    // Record columns in flag order: line number, length (14 words), count of marked words,
    // sentence with its leading spaces gone, marked words, file name, then CRLF. "Yes , it is ."
    // has length 3.
    EXPECT_EQ(Read("lesson.mrk"),
              "1.\t14\t1\t" + kSentence + "\t(Tom)\tlesson.txt\r\n2.\t3\t0\tYes , it is .\t\tlesson.txt\r\n");
    EXPECT_EQ(Read("second.mrk"), "1.\t1\t0\tcome\t\tsecond.seg\r\n");
    // The program creates the ignore list basic.ini, empty, when it is absent.
    EXPECT_EQ(Read("basic.ini"), "");
}

TEST_F(CliRunTest, ProfileGoesBesideTheResultsAndAFailedSaveEndsWithStatusOne)
{
    Write("lesson.txt", kSentence + "\r\nYes , it is .\r\n");
    TRun run = Run({"--wordlist", "w.txt", "--profile", "run", "lesson.txt"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(IsClosingLine(run.Err, 1)) << run.Err;
    EXPECT_TRUE(Exists("lesson.mrk"));
    // The glossary is UTF-8 with a byte order mark and CRLF rows. Without --levels, no levels file
    // is written.
    EXPECT_EQ(Read("run.csv"),
              "\xEF\xBB\xBFWord,Base form,Occurrences,Sentences,Files,First sentence,File,Line\r\n"
              "Tom,,1,1,1," +
                  kSentence + ",lesson.txt,1\r\n");
    EXPECT_FALSE(Exists("run-levels.csv"));
    EXPECT_NE(Read("run.html").find("<td class=\"n\">17</td>"), std::string::npos);  // 14 + 3 running words

    run = Run({"--wordlist", "w.txt", "--output", "all", "--profile", "no/such/run", "lesson.txt"});
    EXPECT_EQ(run.Status, 1);
    // Both profile halves are reported, then the closing line. Status is 1, yet all.mrk is still
    // written.
    EXPECT_EQ(run.Err,
              "Can't save results to \"no/such/run.html\", please check whether the folder is writable!\n"
              "Can't save results to \"no/such/run.csv\", please check whether the folder is writable!\n" +
                  run.Err.substr(run.Err.find("1 file(s)")));
    EXPECT_TRUE(Exists("all.mrk"));

    // The reports are saved while the results are: their messages still come after the results' own.
    std::filesystem::create_directory(Work + "/folder.mrk");
    run = Run({"--wordlist", "w.txt", "--output", "folder", "--profile", "no/such/run", "lesson.txt"});
    EXPECT_EQ(run.Status, 1);
    // A folder stands where folder.mrk would go. Its message comes first, then the two profile
    // messages.
    EXPECT_EQ(run.Err.substr(0, run.Err.find("1 file(s)")),
              "Can't save results to \"folder.mrk\", please check whether the folder is writable!\n"
              "Can't save results to \"no/such/run.html\", please check whether the folder is writable!\n"
              "Can't save results to \"no/such/run.csv\", please check whether the folder is writable!\n");
}

TEST_F(CliRunTest, WorksheetDefinitionsAndFamiliesFromWordNet)
{
    Write("lesson.txt", "The dog howled at happiness.\r\nUnhappy walkers howled again.\r\n");
    TRun run = Run({"--wordlist", "w.txt", "--worksheet", "unit", "lesson.txt"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // --worksheet writes the page and the cards but no glossary CSV.
    EXPECT_FALSE(Exists("unit.csv"));
    const std::string page = Read("unit-worksheet.html");
    EXPECT_NE(
        page.find("<td class=\"word\">howled</td><td class=\"pos\">v.</td><td class=\"definition\">emit "
                  "long loud cries</td>"),
        std::string::npos);
    EXPECT_TRUE(Read("unit-cards.txt")
                    .starts_with("#separator:tab\n#html:true\n#columns:Front\tBack\nhowled "
                                 "<i>(v.)</i>\temit long loud cries<br><br>The dog <b>howled</b>"));

    // Definitions and families in the profile: happiness and unhappy are one family, happy.
    run = Run({"--wordlist", "w.txt", "--profile", "run", "--definitions", "--families", "lesson.txt"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::string csv = Read("run.csv");
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF"
                                "Family,Members,Occurrences,Sentences,Files,First sentence,File,Line,Part of "
                                "speech,Definition\r\n"))
        << csv;
    EXPECT_NE(
        csv.find(
            "\r\nhappy,\"happiness, Unhappy\",2,2,1,The dog howled at happiness.,lesson.txt,1,adj.,enjoying "
            "or showing or marked by joy or pleasure\r\n"),
        std::string::npos)
        << csv;

    // An input in the way of the cards: neither worksheet file, status 1.
    Write("x-cards.txt", "keep\n");
    // x-cards.txt is an input, so the cards are refused. The worksheet page is not written either,
    // and the input keeps its bytes.
    run = Run({"--wordlist", "w.txt", "--worksheet", "x", "lesson.txt", "x-cards.txt"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("Can't save results to \"x-cards.txt\", it is"), std::string::npos) << run.Err;
    EXPECT_EQ(Read("x-cards.txt"), "keep\n");
    EXPECT_FALSE(Exists("x-worksheet.html"));
}

TEST_F(CliRunTest, LevelListsThatCannotBeUsedAreReportedAndTheRestGrade)
{
    Write("lesson.txt", kSentence + "\r\n");
    Write("fam,ily.txt", "brother\n\tbrothers\nfriend 12\n\tfriends 3\n");
    Write("members.txt", "\n  friends\n");
    // --levels takes a comma-separated list, so missing.txt and members.txt are two names. --level
    // takes one name whole, comma and all, so "fam,ily.txt" is a single list.
    TRun run = Run({"--wordlist", "w.txt", "--profile", "run", "--levels", "bands,missing.txt,members.txt",
                    "--level", "fam,ily.txt", "lesson.txt"});
    EXPECT_EQ(run.Status, 1);
    // Each list that cannot be used gets one message and is left out. The status becomes 1, but
    // the run goes on.
    EXPECT_EQ(run.Err.substr(0, run.Err.find("1 file(s)")),
              "Can't load level list \"missing.txt\"; the list is left out!\n"
              "Level list \"members.txt\", line 2: a family member comes before any headword; the list is "
              "left out!\n");
    EXPECT_TRUE(IsClosingLine(run.Err.substr(run.Err.find("1 file(s)")), 1)) << run.Err;
    // The results and the whole profile are written all the same.
    EXPECT_TRUE(Exists("lesson.mrk"));
    EXPECT_TRUE(Exists("run.html"));
    const std::string levels = Read("run-levels.csv");
    EXPECT_NE(levels.find("lesson.txt,1k,"), std::string::npos) << levels;
    // "brother" and "friends" are on the easier bands, which come first.
    EXPECT_NE(levels.find("All files,\"fam,ily\",0,0.0%,"), std::string::npos) << levels;
    const std::string glossary = Read("run.csv");
    EXPECT_NE(glossary.find(",lesson.txt,1,"), std::string::npos) << glossary;
    EXPECT_EQ(glossary.find(",lesson.txt,1,,"), std::string::npos) << glossary;  // "Tom" has its level

    // Level lists without --profile are a usage error, status 2.
    run = Run({"--wordlist", "w.txt", "--levels", "bands", "lesson.txt"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("--levels and --level need --profile"), std::string::npos) << run.Err;
}

TEST_F(CliRunTest, IndexFileHoldsEveryInputWithWideHeads)
{
    std::string longSentence = "qqq qqq qqq";
    for (int i = 3; i < 12345; ++i)
        longSentence += " yes";
    Write("lesson.txt", kSentence + "\nYes , it is .\n");
    Write("long.txt", longSentence + "\n");
    Write("basic.ini", "brother\n");
    TRun run =
        Run({"--wordlist", "w.txt", "--index", "--file-name", "--output", "out", "lesson.txt", "long.txt"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(IsClosingLine(run.Err, 2)) << run.Err;
    // Each head is length then count, each padded to four digits and widened as needed. The long
    // line has 3 + 12342 = 12345 words and 3 marked, giving "12345" then "0003".
    EXPECT_EQ(Read("out.idx"),
              "00140001\t" + kSentence + "\t(Tom)\tlesson.txt\r\n" +
                  "00030000\tYes , it is .\t\tlesson.txt\r\n" + "123450003\t" + longSentence +
                  "\t(qqq|qqq|qqq)\tlong.txt\r\n");
    EXPECT_FALSE(Exists("lesson.mrk"));
}

TEST_F(CliRunTest, StandardOutputGetsTheNumberedRecordsOfOddlyEncodedFiles)
{
    // The byte order mark is dropped. A lone "\r", "\n" and "\r\n" each end a line, and blank
    // lines yield no record. Nothing after the NUL appears in any record.
    Write("odd.txt",
          "\xEF\xBB\xBFHello yes\rbye yes\n\r<s>\r\n<s> </s>\n<S>\r\n7.\t\r\n1.\tHe come yes.\r\n"
          "\t \r\ncome\0ignored yes\r\n"s);
    Write("two.seg", "<s><S>\r\nyes\r\n");
    TRun run = Run({"--wordlist", "w.txt", "--length", "--count", "--line-numbers", "--output", "-",
                    "odd.txt", "two.seg"});
    EXPECT_EQ(run.Status, 0);
    // Under "--output -", records go to standard output with line numbers running on across both
    // files (7, then 8). The "<s>\r\n" and "<s><S>\r\n" lines yield no record, while "<s> </s>"
    // and "<S>" do.
    EXPECT_EQ(run.Out,
              "1.\t2\t1\tHello yes\t(Hello)\t\r\n"
              "2.\t2\t1\tbye yes\t(bye)\t\r\n"
              "3.\t2\t0\t<s> </s>\t\t\r\n"
              "4.\t1\t0\t<S>\t\t\r\n"
              "5.\t1\t0\t7.\t\t\r\n"
              "6.\t3\t0\t1.\tHe come yes.\t\t\r\n"
              "7.\t1\t0\tcome\t\t\r\n"
              "8.\t1\t0\tyes\t\t\r\n");
    EXPECT_TRUE(IsClosingLine(run.Err, 2)) << run.Err;
    // "-" means standard output, so neither "-" nor "-.mrk" is created.
    EXPECT_FALSE(Exists("-"));
    EXPECT_FALSE(Exists("-.mrk"));
}

TEST_F(CliRunTest, MissingWordListIsReportedAndEveryWordIsNew)
{
    Write("a.txt", "Yes friends come\n");
    // A word list that fails to load is not fatal: status 0, the hint is printed, and every word
    // is marked.
    TRun run = Run({"--wordlist", "missing.txt", "--output", "-", "a.txt"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "\tYes friends come\t(Yes|friends|come)\t\r\n");
    const std::string message = "Can't load \"missing.txt\"!\n" + std::string(kWordListHint) + "\n";
    ASSERT_TRUE(run.Err.starts_with(message)) << run.Err;
    EXPECT_NE(message.find("--list-wordlists"), std::string::npos);
    EXPECT_TRUE(IsClosingLine(run.Err.substr(message.size()), 1)) << run.Err;
}

TEST_F(CliRunTest, ShippedWordListsByNameAndTheirListing)
{
    Write("a.txt", "They went home with the children and felt better in the lighthouse.\n");
    // A shipped list is found by name with or without ".txt", in the "wordlists" folder beside the
    // executable.
    for (const std::string name : {"top-1000", "top-1000.txt"}) {
        TRun run = Run({"--wordlist", name, "--output", "-", "a.txt"});
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out,
                  "\tThey went home with the children and felt better in the lighthouse.\t(lighthouse)\t\r\n")
            << name << run.Err;
    }
    // The ignore list by name too: the shipped names list is read, never created or written.
    const std::string folder = std::filesystem::path(OSTRELLE_MARK_PATH).parent_path() / "wordlists";
    const std::string names = ReadFileBytes(folder + "/names.txt");
    Write("tom.txt", "Tom went home.\n");
    for (const std::string name : {"names", "names.txt"}) {
        TRun run = Run({"--wordlist", "top-1000", "--ignore", name, "--output", "-", "tom.txt"});
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, "\tTom went home.\t\t\r\n") << name << run.Err;
        EXPECT_FALSE(Exists(name)) << name;
    }
    EXPECT_EQ(Run({"--wordlist", "top-1000", "--output", "-", "tom.txt"}).Out,
              "\tTom went home.\t(Tom)\t\r\n");
    // The shipped names list must be byte-for-byte unchanged after the runs that used it.
    EXPECT_EQ(ReadFileBytes(folder + "/names.txt"), names);

    // An existing file of that name is read as it stands.
    Write("top-1000", "lighthouse\n");
    EXPECT_EQ(Run({"--wordlist", "top-1000", "--output", "-", "a.txt"}).Out,
              "\tThey went home with the children and felt better in the lighthouse.\t(They|went|home|with|"
              "the|children|and|felt|better|the)\t\r\n");

    TRun list = Run({"--list-wordlists"});
    EXPECT_EQ(list.Status, 0);
    EXPECT_TRUE(list.Out.starts_with("Word lists in " + folder + ":\n")) << list.Out;
    // The listing is in numeric order: plain string order would put "top-10000" before "top-5000".
    EXPECT_LT(list.Out.find("top-5000 "), list.Out.find("top-10000 ")) << list.Out;
    EXPECT_NE(list.Out.find("  names "), std::string::npos) << list.Out;
}

TEST_F(CliRunTest, FolderNamedLikeTheIgnoreListStopsTheRun)
{
    std::filesystem::create_directory(Work + "/basic.ini");
    Write("a.txt", "yes\n");
    TRun run = Run({"--wordlist", "w.txt", "a.txt"});
    EXPECT_EQ(run.Status, 1);
    // The run stops before any input is marked, with the full path in the message.
    EXPECT_EQ(run.Err, "Cannot create file \"" + Work + "/basic.ini\". Is a directory.\n");
    EXPECT_FALSE(Exists("a.mrk"));
}

TEST_F(CliRunTest, UnreadableInputStopsTheRunAndKeepsEarlierResultFiles)
{
    Write("a.txt", "yes\n");
    Write("c.txt", "yes\n");
    std::filesystem::create_directory(Work + "/sub.txt");
    const std::pair<std::string, std::string> cases[] = {
        {"missing.txt", "No such file or directory"},
        {"sub.txt", "Is a directory"},
    };
    for (const auto &[bad, reason] : cases) {
        SCOPED_TRACE(bad);
        // Removed first, so finding a.mrk proves that this very run wrote it before stopping.
        std::filesystem::remove(Work + "/a.mrk");
        TRun run = Run({"--wordlist", "w.txt", "a.txt", bad, "c.txt"});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "Cannot open file \"" + Work + "/" + bad + "\". " + reason + ".\n");
        EXPECT_EQ(Read("a.mrk"), "\tyes\t\t\r\n");
        // Inputs after the failing one are not marked.
        EXPECT_FALSE(Exists("c.mrk"));
    }
    TRun combined = Run({"--wordlist", "w.txt", "--output", "all", "a.txt", "missing.txt"});
    EXPECT_EQ(combined.Status, 1);
    // In combined mode, one unreadable input means all.mrk is not written.
    EXPECT_FALSE(Exists("all.mrk"));
}

TEST_F(CliRunTest, PipesAndDevicesEndAtTheirFirstNulOrAfterAFewSilentSeconds)
{
    // /dev/zero gives only NULs, so it reads as an empty text; a pipe without a writer gives
    // nothing: a list is reported as not loaded, an input stops the run with its open error.
    std::filesystem::create_symlink("/dev/zero", Work + "/zero.txt");
    std::filesystem::create_symlink("/dev/zero", Work + "/zero.ini");
    ::mkfifo((Work + "/basic.ini").c_str(), 0644);
    ::mkfifo((Work + "/list.fifo").c_str(), 0644);
    ::mkfifo((Work + "/in.fifo.txt").c_str(), 0644);
    // The first and third cases pass "--ignore zero.ini", so the fifo basic.ini is never read.
    // Only the second case, without --ignore, reports it.
    Write("a.txt", "Yes come\n");
    struct TCase {
        std::vector<std::string> Args;
        int Status;
        std::string Messages;  // before the closing line, if there is one
        std::string Out;
        int Files;
    };
    const TCase cases[] = {
        {{"--wordlist", "w.txt", "--ignore", "zero.ini", "--output", "-", "zero.txt", "/dev/null", "a.txt"},
         0,
         "",
         "\tYes come\t\t\r\n",
         3},
        {{"--wordlist", "list.fifo", "--output", "-", "a.txt"},
         0,
         "Can't load \"basic.ini\"!\nCan't load \"list.fifo\"!\n" + std::string(kWordListHint) + "\n",
         "\tYes come\t(Yes|come)\t\r\n",
         1},
        {{"--wordlist", "w.txt", "--ignore", "zero.ini", "--output", "-", "a.txt", "in.fifo.txt"},
         1,
         "Cannot open file \"" + Work + "/in.fifo.txt\". No data available.\n",
         "",
         2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Args.back());
        TRun run = Run(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, c.Out);
        // On status 0, what follows the messages must be the closing line. On failure, the
        // messages are the whole of standard error, with no closing line.
        ASSERT_TRUE(run.Err.starts_with(c.Messages)) << run.Err;
        if (c.Status == 0)
            EXPECT_TRUE(IsClosingLine(run.Err.substr(c.Messages.size()), c.Files)) << run.Err;
        else
            EXPECT_EQ(run.Err, c.Messages);
    }
}

TEST_F(CliRunTest, UnwritableOutputIsReportedAndLeavesThePreviousFile)
{
    Write("a.txt", "yes\n");
    TRun run = Run({"--wordlist", "w.txt", "--output", "nofolder/out", "a.txt"});
    EXPECT_EQ(run.Status, 1);
    ASSERT_TRUE(run.Err.starts_with(
        "Can't save results to \"nofolder/out.mrk\", please check whether the folder is writable!\n"))
        << run.Err;
    // The save message, then the closing line for one file.
    EXPECT_TRUE(IsClosingLine(run.Err.substr(run.Err.find('\n') + 1), 1)) << run.Err;

    // The file system refuses the write half-way through (file size limit).
    std::string many;
    for (int i = 0; i < 2000; ++i)
        many += "yes come with\n";
    Write("big.txt", many);
    Write("out.mrk", "previous\r\n");
    Write("basic.ini", "");
    // ulimit -f caps the size of files the program may write. The trap ignores SIGXFSZ, an ignored
    // signal that exec keeps, so an oversized write fails with an error instead of killing the
    // process.
    run = Run({"--wordlist", "w.txt", "--output", "out.mrk", "big.txt"}, "trap '' XFSZ; ulimit -f 8;");
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.starts_with("Can't save results to \"out.mrk\"")) << run.Err;
    EXPECT_EQ(Read("out.mrk"), "previous\r\n");
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(Work))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The exact listing shows that no partial or temporary file is left behind.
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "basic.ini", "big.txt", "out.mrk", "w.txt"}));
}

TEST_F(CliRunTest, InputThatItsResultWouldReplaceIsKeptAndTheRunFails)
{
    Write("a.txt", "yes\n");
    Write("x.mrk", "yes come\n");
    TRun run = Run({"--wordlist", "w.txt", "a.txt", "x.mrk"});
    EXPECT_EQ(run.Status, 1);
    ASSERT_TRUE(run.Err.starts_with("Can't save results to \"x.mrk\", it is an input of this run!\n"))
        << run.Err;
    // The refused input still counts as one of the 2 files, and the other input's result is
    // written.
    EXPECT_TRUE(IsClosingLine(run.Err.substr(run.Err.find('\n') + 1), 2)) << run.Err;
    EXPECT_EQ(Read("x.mrk"), "yes come\n");
    EXPECT_EQ(Read("a.mrk"), "\tyes\t\t\r\n");
}

TEST_F(CliRunTest, NoResultReplacesAnInputOrAWordList)
{
    // Every mode against each kind of file the run reads: the result is refused with a message
    // that names it, the file keeps its bytes, the rest of the run goes on, and the status is 1.
    struct TCase {
        std::vector<std::string> Args;
        std::string Target;
        std::string What;
    };
    const TCase cases[] = {
        {{"--wordlist", "w.txt", "notes.mrk"}, "notes.mrk", "an input of this run"},
        {{"--wordlist", "list.mrk", "list.txt"}, "list.mrk", "the word list"},
        {{"--wordlist", "w.txt", "--ignore", "names.mrk", "names.txt"}, "names.mrk", "the ignore list"},
        {{"--wordlist", "w.txt", "--output", "notes.mrk", "notes.mrk"}, "notes.mrk", "an input of this run"},
        {{"--wordlist", "base.mrk", "--output", "base", "a.txt"}, "base.mrk", "the word list"},
        {{"--wordlist", "w.txt", "--ignore", "names.mrk", "--output", "names", "a.txt"},
         "names.mrk",
         "the ignore list"},
        {{"--wordlist", "w.txt", "--index", "--output", "corpus", "corpus.idx"},
         "corpus.idx",
         "an input of this run"},
        {{"--wordlist", "base.idx", "--index", "--output", "base", "a.txt"}, "base.idx", "the word list"},
        {{"--wordlist", "w.txt", "--ignore", "names.idx", "--index", "--output", "names.idx", "a.txt"},
         "names.idx",
         "the ignore list"},
        // The same file under another name.
        {{"--wordlist", "w.txt", "--output", "link-to-w.mrk", "a.txt"}, "link-to-w.mrk", "the word list"},
        {{"--wordlist", "./sub/../w.txt", "--output", "w.txt.mrk", "a.txt"}, "w.txt.mrk", "the word list"},
        // The profile's report and glossary: neither is written when either is refused.
        {{"--wordlist", "words.csv", "--profile", "words", "a.txt"}, "words.csv", "the word list"},
        {{"--wordlist", "w.txt", "--profile", "notes", "notes.html"}, "notes.html", "an input of this run"},
        {{"--wordlist", "w.txt", "--ignore", "names.csv", "--profile", "names", "a.txt"},
         "names.csv",
         "the ignore list"},
    };
    // "./sub/../w.txt" needs sub to exist for the path to resolve. The symbolic and hard links
    // reach w.txt under another name.
    std::filesystem::create_directory(Work + "/sub");
    std::filesystem::create_symlink("w.txt", Work + "/link-to-w.mrk");
    std::filesystem::create_hard_link(Work + "/w.txt", Work + "/w.txt.mrk");
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Target);
        // All files are rewritten before every case, so an earlier case's results or refusals
        // cannot affect a later one.
        Write("basic.ini", "");
        for (const char *name : {"notes.mrk", "list.txt", "names.txt", "a.txt", "corpus.idx", "notes.html"})
            Write(name, "yes come\n");
        for (const char *name :
             {"list.mrk", "base.mrk", "names.mrk", "base.idx", "names.idx", "words.csv", "names.csv"})
            Write(name, "come\r\n");
        const std::string before = Read(c.Target);
        TRun run = Run(c.Args);
        EXPECT_EQ(run.Status, 1);
        const std::string refusal = "Can't save results to \"" + c.Target + "\", it is " + c.What + "!\n";
        ASSERT_TRUE(run.Err.starts_with(refusal)) << run.Err;
        // The refusal is the only message, followed by the closing line for one file; the rest of
        // the run went on.
        EXPECT_TRUE(IsClosingLine(run.Err.substr(refusal.size()), 1)) << run.Err;
        EXPECT_EQ(Read(c.Target), before);
    }
    // After all cases, no profile has its other half written when one half was refused.
    for (const char *otherHalf : {"words.html", "notes.csv", "names.html"})
        EXPECT_FALSE(std::filesystem::exists(Work + "/" + otherHalf)) << otherHalf;
    EXPECT_EQ(Read("w.txt"), kWords);
}

TEST_F(CliRunTest, ProgressLineOnlyOnATerminal)
{
    Write("a.txt", "yes\ncome\n");
    Write("b.txt", "yes\n");
    const std::vector<std::string> args = {"--wordlist", "w.txt", "--output", "all", "a.txt", "b.txt"};
    TRun plain = Run(args);
    EXPECT_TRUE(IsClosingLine(plain.Err, 2)) << plain.Err;

    // Under `script` standard error is a terminal; the terminal turns "\n" into "\r\n".
    std::string inner = "exec " + ShellQuoted(OSTRELLE_MARK_PATH);
    for (const std::string &arg : args) {
        inner += ' ';
        inner += ShellQuoted(arg);
    }
    Write("run.sh", inner + "\n");
    // script (util-linux: -q quiet, -e child's status, -c command, /dev/null as log) gives the
    // program a terminal. Its exec replaces the shell, so Run's own exec never runs, and the
    // terminal's output reaches Out.
    TRun terminal = Run({}, "exec script -qec 'sh run.sh' /dev/null; ");
    // Each progress line starts with "\r" and ends with "ESC[K" to clear the rest of the line. The
    // last clears the line before the closing line.
    EXPECT_TRUE(std::regex_match(terminal.Out,
                                 std::regex("\r0 of 2 file\\(s\\), 0 sentence\\(s\\)/s\x1b\\[K"
                                            "\r1 of 2 file\\(s\\), [0-9]+ sentence\\(s\\)/s\x1b\\[K"
                                            "\r\x1b\\[K2 file\\(s\\), [0-9.]+ second\\(s\\)!\r\n")))
        << ::testing::PrintToString(terminal.Out);
}

TEST_F(CliRunTest, EncodingChoiceDecidesHowTypographicMarksAreRead)
{
    const std::string sentence =
        "I don\u2019t think it\u2019s the children\u2019s fault \u2014 they\u2019re tired.";
    Write("u.txt", "think\nthe\nchild\nfault\ntired\n");
    Write("modern.txt", "\xEF\xBB\xBF" + sentence + "\n");
    // Default, auto and utf-8 read the typographic apostrophes as part of words: 13 words, none
    // marked. 8-bit reads them byte by byte, which gives 10 words and marks the four words with
    // apostrophes.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "13\t0\t" + sentence + "\t\t\r\n"},
        {{"--encoding", "auto"}, "13\t0\t" + sentence + "\t\t\r\n"},
        {{"--encoding=utf-8"}, "13\t0\t" + sentence + "\t\t\r\n"},
        {{"--encoding", "8-bit"},
         "10\t4\t" + sentence + "\t(don\u2019t|it\u2019s|children\u2019s|they\u2019re)\t\r\n"},
    };
    for (const auto &[encoding, record] : cases) {
        SCOPED_TRACE(::testing::PrintToString(encoding));
        std::vector<std::string> args = {"--wordlist", "u.txt", "--length", "--count", "--output", "-"};
        args.insert(args.end(), encoding.begin(), encoding.end());
        args.push_back("modern.txt");
        TRun run = Run(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, record);
    }
}

// Every run of the table gives the same result files, profiles (but for their date and seconds),
// standard output, messages and exit status on 1, 2, 3 and 8 threads; blocks of 64 bytes cut the
// large input into many, and many small inputs are marked at once and read ahead.
TEST_F(CliRunTest, AnyNumberOfJobsGivesTheRunOfOne)
{
    std::string large;
    // 120 lines: every ninth has a UTF-8 apostrophe, every third ends in CRLF, and every tenth is
    // followed by a blank line and a "<s>" line.
    for (int i = 0; i < 120; ++i)
        large += "Line " + std::to_string(i) +
            (i % 9 == 0 ? " don\xE2\x80\x99t see friends" : " come with me") + (i % 3 == 0 ? "\r\n" : "\n") +
            (i % 10 == 0 ? "\r\n<s>\r\n" : "");
    std::vector<std::string> small;  // s0.txt to s9.txt
    for (int i = 0; i < 10; ++i)
        small.push_back("s" + std::to_string(i) + ".txt");
    /// `before`, then the small files, with `between` put in after the first `at` of them.
    auto smallWith = [&small](std::vector<std::string> before, size_t at,
                              const std::vector<std::string> &between) {
        // Example: ({"--output", "all"}, 3, {"missing.txt", "large.txt"}) gives --output all s0 s1
        // s2 missing.txt large.txt s3 to s9.
        before.insert(before.end(), small.begin(), small.begin() + static_cast<std::ptrdiff_t>(at));
        before.insert(before.end(), between.begin(), between.end());
        before.insert(before.end(), small.begin() + static_cast<std::ptrdiff_t>(at), small.end());
        return before;
    };
    const std::vector<std::string> common = {"--wordlist", "w.txt", "--block-size", "64"};
    struct TCase {
        std::vector<std::string> Args;
        std::string MakeUnwritable;  // a folder made where a result file would go
    };
    const TCase cases[] = {
        {{"large.txt", "small.txt", "empty.txt"}, ""},
        {{"--output", "all", "--length", "--count", "--file-name", "large.txt", "small.txt", "empty.txt"},
         ""},
        {{"--index", "--output", "all", "small.txt", "large.txt"}, ""},
        {{"--output", "-", "--line-numbers", "large.txt", "empty.txt", "small.txt"}, ""},
        {{"--line-numbers", "--output", "all", "small.txt", "large.txt"}, ""},
        {{"small.txt", "missing.txt", "large.txt"}, ""},
        {{"--output", "all", "large.txt", "missing.txt", "small.txt"}, ""},
        {{"large.txt", "small.txt"}, "large.mrk"},
        {{"--output", "all", "large.txt"}, "all.mrk"},
        {smallWith({}, 0, {}), ""},
        {smallWith({"--output", "-", "--line-numbers"}, 4, {"large.txt", "empty.txt"}), ""},
        {smallWith({}, 5, {"large.txt", "missing.txt", "large.txt"}), ""},
        {smallWith({"--output", "all"}, 3, {"missing.txt", "large.txt"}), ""},
        {smallWith({"--profile", "report", "--output", "all", "--count"}, 2, {"large.txt", "empty.txt"}), ""},
        {smallWith({"--profile", "report"}, 6, {"large.txt"}), ""},
        {smallWith({"--profile", "report"}, 6, {"missing.txt"}), ""},
    };
    // The seconds in the closing line and the Date and Seconds cells of the report vary from run
    // to run, so they are replaced before comparing.
    const std::regex seconds(R"(, [0-9.]+ second\(s\)!)");
    const std::regex reportTimes("(<th>(Date|Seconds)</th><td>)[^<]*");
    for (const TCase &c : cases) {
        std::string expected;
        for (const char *jobs : {"1", "2", "3", "8"}) {
            SCOPED_TRACE(::testing::PrintToString(c.Args) + " --jobs " + jobs);
            // Each job count starts from an identical fresh folder, so only the number of threads
            // differs between runs.
            std::filesystem::remove_all(Work);
            std::filesystem::create_directory(Work);
            Write("w.txt", kWords);
            Write("large.txt", large);
            Write("small.txt", kSentence + "\n");
            Write("empty.txt", "");
            for (size_t i = 0; i < small.size(); ++i)
                Write(small[i], "File " + std::to_string(i) + " with friends.\r\n" + kSentence + "\n");
            if (!c.MakeUnwritable.empty())
                std::filesystem::create_directory(Work + "/" + c.MakeUnwritable);
            std::vector<std::string> args = common;
            args.insert(args.end(), {"--jobs", jobs});
            args.insert(args.end(), c.Args.begin(), c.Args.end());
            const TRun run = Run(args);
            std::string seen = "status " + std::to_string(run.Status) + "\nout:\n" + run.Out + "\nerr:\n" +
                std::regex_replace(run.Err, seconds, ", S second(s)!") + "\n";
            std::vector<std::filesystem::path> files;
            for (const auto &entry : std::filesystem::directory_iterator(Work))
                files.push_back(entry.path());
            // The files are sorted because directory_iterator gives no fixed order. Folders (the
            // MakeUnwritable ones) show as "(folder)".
            std::sort(files.begin(), files.end());
            for (const std::filesystem::path &file : files)
                seen += file.filename().string() + ":\n" +
                    (std::filesystem::is_regular_file(file)
                         ? std::regex_replace(Read(file.filename().string()), reportTimes, "$1T")
                         : "(folder)") +
                    "\n";
            // The first run, with one job, sets the expected transcript for the other three.
            if (expected.empty())
                expected = seen;
            EXPECT_EQ(seen, expected);
        }
        // The transcript must hold actual results, so that runs which all produced nothing cannot
        // pass by agreeing.
        EXPECT_NE(expected.find("friends"), std::string::npos) << expected;
    }
}

TEST_F(CliRunTest, ExitStatusesOfUsage)
{
    struct TCase {
        std::vector<std::string> Args;
        int Status;
        std::string ErrStart;
        std::string OutStart;
    };
    // Help and version exit 0 on standard output. A usage error exits 2 with the message and then
    // the usage text on standard error.
    const TCase cases[] = {
        {{"--help"}, 0, "", "usage: ostrelle-mark"},
        {{"--version"}, 0, "", "ostrelle-mark " OSTRELLE_VERSION "\n"},
        {{"--wordlist", "w.txt", "--bogus", "a.txt"}, 2, "ostrelle-mark: unknown option --bogus\nusage:", ""},
        {{"--wordlist", "w.txt"}, 2, "ostrelle-mark: no input file\nusage:", ""},
        {{"--wordlist", "w.txt", "--index", "a.txt"}, 2, "ostrelle-mark: --index needs --output\nusage:", ""},
        {{"--wordlist", "w.txt", "--encoding", "latin1", "a.txt"},
         2,
         "ostrelle-mark: --encoding needs auto, utf-8 or 8-bit, not \"latin1\"\nusage:",
         ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        TRun run = Run(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_TRUE(run.Err.starts_with(c.ErrStart)) << run.Err;
        EXPECT_TRUE(run.Out.starts_with(c.OutStart)) << run.Out;
        if (c.ErrStart.empty()) {
            EXPECT_EQ(run.Err, "");
        }
    }
    // Checked after every case: no usage run, not even --help, creates the ignore list.
    EXPECT_FALSE(Exists("basic.ini"));
}

}  // namespace
