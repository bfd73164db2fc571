// Profiles of whole runs of RunMarking with the real engine and lemmatiser, worked out by hand:
// an empty file, a file of only skipped lines, contractions counted in the length, a word new in
// two files in two letter cases; and the same profile in per-file, one-file and index mode.
#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "unProfile/ProfileRecorder.h"
#include "unProfile/ProfileReport.h"

namespace {

// The word list has ten entries with CR LF line ends; the first test checks WordListSize against
// this count.
const char kWords[] = "the\r\ncat\r\nsat\r\non\r\nmat\r\nsure\r\nsay\r\nwon\r\nagain\r\nand\r\n";

class ProfileRun : public ::testing::Test {
protected:
    // Four inputs: a.txt has three CR LF lines; empty.txt is empty; skipped.txt holds only a blank
    // line, a "<s>" line and a line of blanks and a tab; b.txt has one LF-ended line.
    void SetUp() override
    {
        WriteFileBytes(Folder.PathOf("words.txt"), kWords);
        WriteFileBytes(
            Folder.PathOf("a.txt"),
            "The cat sat on the mat.\r\nTom sat on the mat.\r\nI'm sure they'll say we've won---again.\r\n");
        WriteFileBytes(Folder.PathOf("empty.txt"), "");
        WriteFileBytes(Folder.PathOf("skipped.txt"), "\r\n<s>\r\n  \t \r\n");
        WriteFileBytes(Folder.PathOf("b.txt"), "TOM and Ann and geese.\n");
    }

    // The four inputs are given in a fixed order, and each file's index in the profile follows
    // that order.
    TProfile Run(TSaveMode saving, bool asIndex)
    {
        TRunRequest request;
        request.WordListPath = Folder.PathOf("words.txt");
        request.IgnoreListName = Folder.PathOf("basic.ini");
        request.Options.AsIdx = asIndex;
        request.Saving = saving;
        for (const char *name : {"a.txt", "empty.txt", "skipped.txt", "b.txt"})
            request.Inputs.push_back(Folder.PathOf(name));
        TRunHooks hooks;
        hooks.ChooseCombinedTarget = [this] { return TCombinedTarget{Folder.PathOf("all.mrk"), false}; };
        // The recorder is attached to the hooks before RunMarking so that it sees the whole run,
        // and it is finished with that run's result.
        TProfileRecorder recorder(request, ReportKeeping());
        recorder.Attach(hooks);
        const TRunResult result = RunMarking(request, hooks);
        EXPECT_FALSE(result.Error) << *result.Error;
        return recorder.Finish(result);
    }

    TTempFolder Folder;
};

TEST_F(ProfileRun, FiguresOfARunWorkedOutByHand)
{
    const TProfile profile = Run(TSaveMode::PerFile, false);
    struct TExpected {
        const char *Name;
        int64_t Sentences, RunningWords, NewTokens, DistinctNew;
        std::array<int64_t, 4> ByNewCount;
    };
    // a.txt: 6 words; "Tom" 5 words; 7 pieces and 3 contractions = 10 words.
    const TExpected expected[] = {
        {"a.txt", 3, 21, 1, 1, {2, 1, 0, 0}},      {"empty.txt", 0, 0, 0, 0, {0, 0, 0, 0}},
        {"skipped.txt", 0, 0, 0, 0, {0, 0, 0, 0}}, {"b.txt", 1, 5, 3, 3, {0, 0, 0, 1}},
        {"run", 4, 26, 4, 3, {2, 1, 0, 1}},
    };
    // ByNewCount counts sentences by how many new words they hold. In a.txt, two sentences have
    // none and the Tom sentence has one. b.txt's single sentence holds TOM, Ann and geese, so it
    // counts in slot 3.
    ASSERT_EQ(profile.Files.size(), 4u);
    for (size_t i = 0; i < 5; ++i) {
        const TProfileCounts &counts = i < 4 ? profile.Files[i].Counts : profile.Total;
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(i < 4 ? profile.Files[i].Name : "run", expected[i].Name);
        // The total has 26 running words (21 + 5) and 4 new tokens, but only 3 distinct new words,
        // because "Tom" and "TOM" count as one.
        EXPECT_EQ(counts.Sentences, expected[i].Sentences);
        EXPECT_EQ(counts.RunningWords, expected[i].RunningWords);
        EXPECT_EQ(counts.NewTokens, expected[i].NewTokens);
        EXPECT_EQ(counts.DistinctNew, expected[i].DistinctNew);
        EXPECT_EQ(counts.ByNewCount, expected[i].ByNewCount);
    }
    // Coverage is (26 - 4) / 26 = 22 / 26 = 84.6%. empty.txt has no words, so its coverage is
    // shown as a placeholder rather than a percentage.
    EXPECT_EQ(CoverageText(profile.Total), "84.6%");
    EXPECT_EQ(CoverageText(profile.Files[1].Counts), "\xE2\x80\x93");

    ASSERT_EQ(profile.Glossary.size(), 3u);
    EXPECT_EQ(profile.Glossary[0].Word, "Tom");
    EXPECT_EQ(profile.Glossary[0].Occurrences, 2);
    EXPECT_EQ(profile.Glossary[0].Files, 2);
    EXPECT_EQ(profile.Glossary[0].FirstLine, 2);
    EXPECT_EQ(profile.Glossary[1].Word, "Ann");
    // FirstFile is a zero-based index into the inputs, so 3 means b.txt.
    EXPECT_EQ(profile.Glossary[1].FirstFile, 3u);
    EXPECT_EQ(profile.Glossary[1].FirstLine, 1);
    // The lemmatiser is asked while the run's engine still holds its table.
    EXPECT_EQ(profile.Glossary[2].Word, "geese");
    EXPECT_EQ(profile.Glossary[2].BaseForm, "goose");
    // Kept[1], like ByNewCount[1], holds the single sentence with exactly one new word.
    ASSERT_EQ(profile.Kept[1].Size(), 1u);
    EXPECT_EQ(profile.Kept[1].At(0).Sentence, "Tom sat on the mat.");
    EXPECT_EQ(profile.Run.WordListSize, 10);
}

TEST_F(ProfileRun, OneFileAndIndexModeGiveThePerFileProfile)
{
    const TProfile perFile = Run(TSaveMode::PerFile, false);
    for (bool asIndex : {false, true}) {
        // Combined mode, with or without index mode, must give the same HTML and CSV as per-file
        // mode.
        TProfile combined = Run(TSaveMode::Combined, asIndex);
        combined.Run = perFile.Run;  // the date and the seconds may differ
        EXPECT_EQ(ProfileHtml(combined), ProfileHtml(perFile)) << "index: " << asIndex;
        EXPECT_EQ(ProfileCsv(combined), ProfileCsv(perFile)) << "index: " << asIndex;
    }
}

}  // namespace

TEST(ProfileRunEncoding, TextIsShownInTheEncodingTheRunReadItIn)
{
    // A file that happens to be valid UTF-8: read as 8-bit text, its bytes are Windows-1252.
    struct TCase {
        TEncodingChoice Choice;
        const char *Shown;
        const char *NotShown;
    };
    // Auto shows the two UTF-8 bytes as one character. EightBit converts each byte on its own, so
    // they appear as two characters (four bytes). NotShown checks that the other reading is
    // absent.
    const TCase cases[] = {
        {TEncodingChoice::Auto, "Caf\xC3\xA9", "Caf\xC3\x83"},
        {TEncodingChoice::EightBit, "Caf\xC3\x83\xC2\xA9", "Caf\xC3\xA9"},
    };
    TTempFolder folder;
    WriteFileBytes(folder.PathOf("words.txt"), kWords);
    WriteFileBytes(folder.PathOf("u.txt"), "Caf\xC3\xA9 zyx.\n");
    for (const TCase &c : cases) {
        TRunRequest request;
        request.WordListPath = folder.PathOf("words.txt");
        request.IgnoreListName = folder.PathOf("basic.ini");
        request.Inputs = {folder.PathOf("u.txt")};
        request.Encoding = c.Choice;
        TRunHooks hooks;
        TProfileRecorder recorder(request, ReportKeeping());
        recorder.Attach(hooks);
        const TRunResult result = RunMarking(request, hooks);
        ASSERT_FALSE(result.Error) << *result.Error;
        const std::string html = ProfileHtml(recorder.Finish(result));
        EXPECT_NE(html.find(c.Shown), std::string::npos) << static_cast<int>(c.Choice);
        EXPECT_EQ(html.find(c.NotShown), std::string::npos) << static_cast<int>(c.Choice);
    }
}
