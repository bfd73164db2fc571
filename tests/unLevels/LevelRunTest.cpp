// Level profiles of whole runs of RunMarking with the real engine and lemmatiser, worked out by
// hand: a word on two lists (the first wins), words known only by their base forms, a family
// list whose headword is on it while the text has a member, letter case, ignored and not checked
// words, an empty file; the glossary's level and coverage columns; and the shipped bands, whose
// cumulative coverage up to each band is the marking's coverage with that band as base list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "support/FileBytes.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"
#include "unLevels/LevelProfile.h"
#include "unProfile/ProfileRecorder.h"
#include "unProfile/ProfileReport.h"

namespace {

class LevelRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFileBytes(Folder.PathOf("words.txt"), "the\ncat\n");
        WriteFileBytes(Folder.PathOf("basic.ini"), "and\n");
        WriteFileBytes(Folder.PathOf("one.txt"), "the\nthought\nCat\n");
        WriteFileBytes(Folder.PathOf("fam.txt"), "dog 120\n\tpuppy 3\ngoose\nTHOUGHT\n");
        WriteFileBytes(Folder.PathOf("a.txt"),
                       "The THOUGHTS of a puppy and geese.\r\nI'm sure 1999 is 'ok'.\r\nZebras run!\r\n");
        WriteFileBytes(Folder.PathOf("empty.txt"), "");
        WriteFileBytes(Folder.PathOf("b.txt"), "the cat THE Dog.\n");
    }

    /// The profile of a run over `inputs` against the base list `wordList`, graded by `sources`.
    TProfile Run(const std::string &wordList, const std::vector<std::string> &inputs,
                 const std::vector<TLevelSource> &sources, unsigned jobs = 1)
    {
        TRunRequest request;
        request.WordListPath = wordList;
        request.IgnoreListName = Folder.PathOf("basic.ini");
        request.Saving = TSaveMode::Combined;
        request.CombinedTarget = TCombinedTarget{Folder.PathOf("all.mrk"), false};
        request.Inputs = inputs;
        request.Jobs = jobs;
        bool complete = false;
        auto set =
            std::make_shared<const TLevelSet>(LoadLevelSet(sources, TEncodingChoice::Auto, {}, complete));
        EXPECT_TRUE(complete);
        TRunHooks hooks;
        TProfileRecorder recorder(request, ReportKeeping(), sources.empty() ? nullptr : set);
        recorder.Attach(hooks);
        const TRunResult result = RunMarking(request, hooks);
        EXPECT_FALSE(result.Error) << *result.Error;
        return recorder.Finish(result);
    }

    TProfile HandRun(unsigned jobs)
    {
        return Run(Folder.PathOf("words.txt"),
                   {Folder.PathOf("a.txt"), Folder.PathOf("empty.txt"), Folder.PathOf("b.txt")},
                   {{Folder.PathOf("one.txt"), "one"}, {Folder.PathOf("fam.txt"), "fam"}}, jobs);
    }

    TTempFolder Folder;
};

struct TExpectedTable {
    const char *Name;
    // By class: one, fam, ignored, not checked, off-list.
    std::vector<int64_t> Tokens, Types, Families;
};

TEST_F(LevelRun, TablesWorkedOutByHand)
{
    for (unsigned jobs : {1u, 3u}) {
        SCOPED_TRACE(jobs);
        const TProfile profile = HandRun(jobs);
        ASSERT_TRUE(profile.Levels);
        const TLevelProfile &levels = *profile.Levels;
        // a.txt: The THOUGHTS (one: "thoughts" by its base form, on fam too) | puppy (fam's dog) geese
        // (fam's goose, by its base form) | and | of a I'm(2) 1999 is ok | sure Zebras run.
        const TExpectedTable expected[] = {
            {"a.txt", {2, 2, 1, 7, 3}, {2, 2, 1, 0, 3}, {2, 2, 0, 0, 0}},
            {"empty.txt", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
            {"b.txt", {3, 1, 0, 0, 0}, {2, 1, 0, 0, 0}, {2, 1, 0, 0, 0}},
            // "puppy" and "Dog" are one family; "the" one type in both files. A plain list's
            // words are families of their own (which the reports leave out).
            {"run", {5, 3, 1, 7, 3}, {3, 3, 1, 0, 3}, {3, 2, 0, 0, 0}},
        };
        ASSERT_EQ(levels.Files.size(), 3u);
        ASSERT_EQ(levels.Names, (std::vector<std::string>{"one", "fam"}));
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(expected[i].Name);
            const TLevelTable &table = i < 3 ? levels.Files[i] : levels.Total;
            EXPECT_EQ(table.Tokens, expected[i].Tokens);
            // Not checked words have no types to show.
            std::vector<int64_t> types = table.Types;
            types[3] = 0;
            EXPECT_EQ(types, expected[i].Types);
            EXPECT_EQ(table.Families, expected[i].Families);
        }
        EXPECT_EQ(levels.Total.RunningWords(), profile.Total.RunningWords);
        EXPECT_EQ(levels.Files[0].RunningWords(), profile.Files[0].Counts.RunningWords);
        EXPECT_NEAR(*levels.Files[0].CumulativeCoverage(0), 10.0 / 15.0, 1e-12);
        EXPECT_NEAR(*levels.Files[0].CumulativeCoverage(1), 12.0 / 15.0, 1e-12);
        EXPECT_FALSE(levels.Files[1].CumulativeCoverage(0));
    }
}

TEST_F(LevelRun, GlossaryLevelsCoverageIfLearntAndMarks)
{
    const TProfile profile = HandRun(1);
    const TLevelProfile &levels = *profile.Levels;
    // Every new word once: by the upper-case form.
    const struct {
        const char *Word;
        const char *Level;
        const char *Coverage;  // (12 known + rows learnt) / 19
    } expected[] = {{"Dog", "fam", "68.4%"},         {"geese", "fam", "73.6%"},
                    {"puppy", "fam", "78.9%"},       {"run", "off-list", "84.2%"},
                    {"sure", "off-list", "89.4%"},   {"THOUGHTS", "one", "94.7%"},
                    {"Zebras", "off-list", "100.0%"}};
    ASSERT_EQ(profile.Glossary.size(), 7u);
    const std::vector<double> coverage = CoverageIfLearnt(profile);
    for (size_t row = 0; row < 7; ++row) {
        SCOPED_TRACE(expected[row].Word);
        EXPECT_EQ(profile.Glossary[row].Word, expected[row].Word);
        EXPECT_EQ(levels.ClassName(levels.GlossaryClasses[row]), expected[row].Level);
        EXPECT_EQ(levels.LevelOfWord(expected[row].Word), expected[row].Level);
        EXPECT_NEAR(coverage[row], (13.0 + static_cast<double>(row)) / 19.0, 1e-12);
        EXPECT_EQ(CoverageIfLearntText(13 + static_cast<int64_t>(row), 19), expected[row].Coverage);
    }
    EXPECT_EQ(levels.LevelOfWord("the"), "one");
    EXPECT_EQ(levels.LevelOfWord("and"), "ignored");
    // 95% of 19 words is reached with the last word only; b.txt has 3 of 4 known and "Dog" first.
    EXPECT_EQ(levels.RunMarks, (TCoverageMarks{7, 7}));
    ASSERT_EQ(levels.FileMarks.size(), 3u);
    EXPECT_EQ(levels.FileMarks[0], (TCoverageMarks{7, 7}));
    EXPECT_EQ(levels.FileMarks[1], (TCoverageMarks{-1, -1}));
    EXPECT_EQ(levels.FileMarks[2], (TCoverageMarks{1, 1}));
}

TEST_F(LevelRun, TextKeepsEachWordsLevelWhereItStands)
{
    const TProfile profile = HandRun(1);
    const TLevelProfile &levels = *profile.Levels;
    ASSERT_EQ(levels.Text.size(), 4u);
    EXPECT_EQ(levels.TextLeftOut, 0);
    const TLevelSentence &first = levels.Text[0];
    EXPECT_EQ(first.File, 0u);
    EXPECT_EQ(first.Line, 1);
    std::vector<std::string> shown;
    for (const TLevelSpan &span : first.Spans)
        shown.push_back(first.Text.substr(span.Begin, span.End - span.Begin) + "=" +
                        levels.ClassName(span.Class));
    EXPECT_EQ(shown, (std::vector<std::string>{"The=one", "THOUGHTS=one", "puppy=fam", "geese=fam"}));
    EXPECT_EQ(levels.Text[3].File, 2u);
    EXPECT_EQ(levels.Text[3].Spans.size(), 4u);
}

TEST_F(LevelRun, CumulativeBandsCoverAsTheMarkingWithEachBandAsBaseList)
{
    const std::string shipped = OSTRELLE_SOURCE_DIR "/wordlists";
    const std::vector<std::string> inputs = {OSTRELLE_SOURCE_DIR "/samples/lighthouse.txt",
                                             Folder.PathOf("a.txt")};
    const std::vector<TLevelSource> bands = GradedBands(shipped);
    const TProfile graded = Run(bands[0].Path, inputs, bands);
    const TLevelTable &table = graded.Levels->Total;
    const int64_t all = table.RunningWords();
    ASSERT_GT(all, 100);
    const size_t levels = bands.size();
    int64_t known = table.Tokens[levels] + table.Tokens[levels + 1];
    for (size_t band = 0; band < levels; ++band) {
        SCOPED_TRACE(bands[band].Name);
        known += table.Tokens[band];
        const TProfile marked = Run(bands[band].Path, inputs, {});
        EXPECT_EQ(marked.Total.RunningWords, all);
        EXPECT_EQ(marked.Total.RunningWords - marked.Total.NewTokens, known);
    }
    EXPECT_GT(table.Tokens[levels + 2], 0);  // some words are off every band
}

}  // namespace

namespace {

TEST_F(LevelRun, LevelCsvAndTheGlossarysNewColumns)
{
    const TProfile profile = HandRun(1);
    const std::string csv = LevelsCsv(profile);
    const std::string header = "\xEF\xBB\xBF"
                               "File,Level,Tokens,% of running words,Cumulative coverage,Types,Families\r\n";
    ASSERT_TRUE(csv.starts_with(header));
    // Families only for the family list; no cumulative coverage past the levels; no types of words
    // not checked.
    EXPECT_NE(csv.find("a.txt,one,2,13.3%,66.7%,2,\r\n"
                       "a.txt,fam,2,13.3%,80.0%,2,2\r\n"
                       "a.txt,ignored,1,6.7%,,1,\r\n"
                       "a.txt,not checked,7,46.7%,,,\r\n"
                       "a.txt,off-list,3,20.0%,,3,\r\n"
                       "empty.txt,one,0,,,0,\r\n"),
              std::string::npos)
        << csv;
    EXPECT_TRUE(csv.ends_with("All files,off-list,3,15.8%,,3,\r\n")) << csv;

    const std::string glossary = ProfileCsv(profile);
    EXPECT_TRUE(glossary.starts_with("\xEF\xBB\xBFWord,Base form,Occurrences,Sentences,Files,First "
                                     "sentence,File,Line,Level,Coverage if learnt\r\n"
                                     "Dog,,1,1,1,the cat THE Dog.,b.txt,1,fam,68.4%\r\n"))
        << glossary;
    EXPECT_NE(glossary.find(",a.txt,3,off-list,100.0%\r\n"), std::string::npos) << glossary;
}

TEST_F(LevelRun, SavedBesideTheProfileUnlessItWouldReplaceAFileOfTheRun)
{
    const TProfile profile = HandRun(1);
    std::vector<std::string> messages;
    const auto sink = [&](const std::string &text) { messages.push_back(text); };
    ASSERT_TRUE(SaveProfile(profile, Folder.PathOf("p"), sink));
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("p-levels.csv")), LevelsCsv(profile));
    EXPECT_TRUE(messages.empty());

    // A level table that would replace a file of the run: none of the three files is written.
    TProfile guarded = HandRun(1);
    WriteFileBytes(Folder.PathOf("x-levels.csv"), "keep");
    guarded.Protected = FilesOfRun({Folder.PathOf("x-levels.csv")}, "", "");
    EXPECT_FALSE(SaveProfile(guarded, Folder.PathOf("x"), sink));
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("x-levels.csv")), "keep");
    EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("x.html")));
    ASSERT_EQ(messages.size(), 1u);
}

}  // namespace

namespace {

/// The computed colour and weight of the elements `selectors` match in the page at `path`, as
/// headless Chromium renders it: "SELECTOR<TAB>TEXT<TAB>rgb(...)<TAB>WEIGHT" lines.
std::vector<std::string> ComputedStyles(const std::string &path, const std::string &selectors)
{
    int status = -1;
    const std::string out =
        RunCommand("/usr/bin/python3 " OSTRELLE_SOURCE_DIR "/tests/unLevels/computed_styles.py " +
                       ShellQuoted(path) + " " + selectors + " 2>&1",
                   status);
    EXPECT_EQ(status, 0) << out << "\nchromium, chromium-driver and python3-selenium must be installed";
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(out.substr(at, end - at));
    return lines;
}

TEST_F(LevelRun, PageColoursEachWordByItsLevelInABrowser)
{
    WriteFileBytes(Folder.PathOf("hostile.txt"), "<script>alert(1)</script> & the puppy's \"Zebras\"\n");
    const TProfile profile =
        Run(Folder.PathOf("words.txt"), {Folder.PathOf("a.txt"), Folder.PathOf("hostile.txt")},
            {{Folder.PathOf("one.txt"), "one"}, {Folder.PathOf("fam.txt"), "fam"}});
    const std::string page = Folder.PathOf("p.html");
    WriteFileBytes(page, ProfileHtml(profile));
    const std::vector<std::string> styles =
        ComputedStyles(page, "'#text span:not(.where)' '#legend span' '#levels tfoot tr' 'tr.reach td.word'");
    const auto has = [&](const std::string &line) {
        return std::find(styles.begin(), styles.end(), line) != styles.end();
    };
    std::string all;
    for (const std::string &line : styles)
        all += line + "\n";
    // Okabe-Ito blue for the first level, bluish green for the second, vermillion and bold off-list.
    EXPECT_TRUE(has("#text span:not(.where)\tTHOUGHTS\trgb(0, 114, 178)\t400")) << all;
    EXPECT_TRUE(has("#text span:not(.where)\tpuppy\trgb(0, 158, 115)\t400")) << all;
    EXPECT_TRUE(has("#text span:not(.where)\tZebras\trgb(213, 94, 0)\t700")) << all;
    // The hostile line is text: its "script" is an off-list word, coloured, and no element.
    EXPECT_TRUE(has("#text span:not(.where)\tscript\trgb(213, 94, 0)\t700")) << all;
    EXPECT_TRUE(has("#legend span\toff-list\trgb(213, 94, 0)\t700")) << all;
    EXPECT_TRUE(has("#legend span\tnot checked (plain)\trgb(17, 17, 17)\t400")) << all;
    // The run's level table has a row per class; the glossary marks where 95% and 98% are reached.
    EXPECT_EQ(std::count_if(styles.begin(), styles.end(),
                            [](const std::string &line) { return line.starts_with("#levels tfoot tr\t"); }),
              5);
    EXPECT_EQ(std::count_if(styles.begin(), styles.end(),
                            [](const std::string &line) { return line.starts_with("tr.reach td.word\t"); }),
              profile.Levels->RunMarks[0] == profile.Levels->RunMarks[1] ? 1 : 2);
    EXPECT_EQ(ReadFileBytes(page).find("<script>"), std::string::npos);
}

}  // namespace
