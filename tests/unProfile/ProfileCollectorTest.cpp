// The profile's figures, glossary and kept sentences on small runs worked out by hand.
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "ComFunc/AnsiCase.h"
#include "ProfileTestSupport.h"
#include "unProfile/ProfileCollector.h"

namespace {

/// Two files and one without sentences:
///   a.txt  "Tom met Ann."          3 words, new Tom|Ann
///          "TOM runs fast."        3 words, new TOM
///          "Yes it is."            3 words, none
///   b.txt  "Ann saw tom and Bob."  5 words, new Ann|tom|Bob
///   c.txt  no sentence
TProfile TwoFilesAndAnEmptyOne(TProfileCollector &collector)
{
    collector.BeginFile("/texts/a.txt");
    collector.AddSentence(1, Marked("Tom met Ann.", 3, "Tom|Ann"));
    collector.AddSentence(3, Marked("TOM runs fast.", 3, "TOM"));
    collector.AddSentence(4, Marked("Yes it is.", 3));
    collector.BeginFile("/texts/b.txt");
    collector.AddSentence(2, Marked("Ann saw tom and Bob.", 5, "Ann|tom|Bob"));
    collector.BeginFile("/texts/c.txt");
    return collector.Finish(TRunInfo{"2026-12-14 10:00", "words.txt", 3, "1.5"});
}

TEST(ProfileCollector, FiguresPerFileAndForTheRun)
{
    TProfileCollector collector;
    const TProfile profile = TwoFilesAndAnEmptyOne(collector);
    ASSERT_EQ(profile.Files.size(), 3u);

    struct TExpected {
        const char *Name;
        TProfileCounts Counts;
        const char *Coverage;
    };
    const TExpected expected[] = {
        {"a.txt", {3, 9, 3, 2, {1, 1, 1, 0}}, "66.7%"},
        {"b.txt", {1, 5, 3, 3, {0, 0, 0, 1}}, "40.0%"},
        {"c.txt", {0, 0, 0, 0, {0, 0, 0, 0}}, "\xE2\x80\x93"},
        {"run", {4, 14, 6, 3, {1, 1, 1, 1}}, "57.1%"},
    };
    for (size_t i = 0; i < 4; ++i) {
        const TProfileCounts &counts = i < 3 ? profile.Files[i].Counts : profile.Total;
        SCOPED_TRACE(expected[i].Name);
        if (i < 3) {
            EXPECT_EQ(profile.Files[i].Name, expected[i].Name);
        }
        EXPECT_EQ(counts.Sentences, expected[i].Counts.Sentences);
        EXPECT_EQ(counts.RunningWords, expected[i].Counts.RunningWords);
        EXPECT_EQ(counts.NewTokens, expected[i].Counts.NewTokens);
        EXPECT_EQ(counts.DistinctNew, expected[i].Counts.DistinctNew);
        EXPECT_EQ(counts.ByNewCount, expected[i].Counts.ByNewCount);
        EXPECT_EQ(CoverageText(counts), expected[i].Coverage);
    }
}

TEST(ProfileCollector, GlossaryJoinsLetterCasesAndCountsSentencesAndFiles)
{
    TProfileCollector collector;
    const TProfile profile = TwoFilesAndAnEmptyOne(collector);
    struct TRow {
        std::string Word;
        int64_t Occurrences, Sentences, Files;
        uint32_t FirstFile;
        int64_t FirstLine;
        std::string FirstSentence;
        uint32_t FirstAt;  // where the word stands in it
    };
    // Tom 3 (a:1, a:3, b:2), Ann 2 (a:1, b:2), Bob 1: most first, then by word.
    const std::vector<TRow> expected = {
        {"Tom", 3, 3, 2, 0, 1, "Tom met Ann.", 0},
        {"Ann", 2, 2, 2, 0, 1, "Tom met Ann.", 8},
        {"Bob", 1, 1, 1, 1, 2, "Ann saw tom and Bob.", 16},
    };
    ASSERT_EQ(profile.Glossary.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TGlossaryEntry &entry = profile.Glossary[i];
        SCOPED_TRACE(expected[i].Word);
        EXPECT_EQ(entry.Word, expected[i].Word);
        EXPECT_EQ(entry.Occurrences, expected[i].Occurrences);
        EXPECT_EQ(entry.Sentences, expected[i].Sentences);
        EXPECT_EQ(entry.Files, expected[i].Files);
        EXPECT_EQ(entry.FirstFile, expected[i].FirstFile);
        EXPECT_EQ(entry.FirstLine, expected[i].FirstLine);
        EXPECT_EQ(entry.FirstSentence, expected[i].FirstSentence);
        EXPECT_EQ(entry.FirstAt, expected[i].FirstAt);
    }
}

TEST(ProfileCollector, WhereEachWordStandsInItsFirstSentence)
{
    TProfileCollector collector;
    collector.BeginFile("x.txt");
    // Listed in their order; "ab" is first looked for past "abc", not inside it; a word that is not
    // found ("c-d", read otherwise) stands at the start, and so do those after it.
    collector.AddSentence(1,
                          Marked("xabc abc ab qq c\xE2\x80\x94"
                                 "d zz",
                                 6, "abc|ab|qq|c-d|zz"));
    const TProfile profile = collector.Finish({});
    std::map<std::string, uint32_t> places;
    for (const TGlossaryEntry &entry : profile.Glossary)
        places[std::string(entry.Word)] = entry.FirstAt;
    EXPECT_EQ(places,
              (std::map<std::string, uint32_t>{{"abc", 5}, {"ab", 9}, {"qq", 12}, {"c-d", 0}, {"zz", 0}}));
}

TEST(ProfileCollector, AWordTwiceInOneSentenceIsOneSentenceAndEqualCountsSortByWord)
{
    TProfileCollector collector;
    collector.BeginFile("x.txt");
    collector.AddSentence(1, Marked("Zyx met zyx and caf\xE9.", 5, "Zyx|zyx|caf\xE9"),
                          TTextEncoding::EightBit);
    collector.AddSentence(2, Marked("CAF\xC9 and bee.", 3, "CAF\xC9|bee"), TTextEncoding::EightBit);
    const TProfile profile = collector.Finish({});
    ASSERT_EQ(profile.Glossary.size(), 3u);
    // café and CAFÉ are one word by the Windows-1252 upper-case table.
    EXPECT_EQ(profile.Glossary[0].Word, "caf\xE9");
    EXPECT_EQ(profile.Glossary[0].Occurrences, 2);
    EXPECT_EQ(profile.Glossary[0].Sentences, 2);
    EXPECT_EQ(profile.Glossary[1].Word, "Zyx");
    EXPECT_EQ(profile.Glossary[1].Occurrences, 2);
    EXPECT_EQ(profile.Glossary[1].Sentences, 1);
    EXPECT_EQ(profile.Glossary[2].Word, "bee");
    EXPECT_EQ(profile.Total.DistinctNew, 3);
}

TEST(ProfileCollector, LemmatiserAskedOncePerDistinctWordAndDifferentBaseFormsKept)
{
    std::vector<std::string> asked;
    // A word longer than a count's cache line holds keeps its base form as a short one does.
    const std::string longWord = "Overextraordinarily-long-compounds",
                      longBase = "overextraordinarily-long-compound";
    const std::map<std::string, std::string> baseForms = {
        {"geese", "goose"}, {"ran", "run"}, {LowerAsciiLetters(longWord), longBase}};
    TProfileCollector collector(TProfileCollector::EachBaseForm([&](std::string_view lowered) {
        asked.emplace_back(lowered);
        auto found = baseForms.find(std::string(lowered));
        return found == baseForms.end() ? std::string(lowered) : found->second;
    }));
    collector.BeginFile("x.txt");
    collector.AddSentence(1, Marked("Geese ran.", 2, "Geese|ran"));
    collector.AddSentence(2, Marked("GEESE and Zyx " + longWord, 4, "GEESE|Zyx|" + longWord));
    const TProfile profile = collector.Finish({});
    EXPECT_EQ(asked, (std::vector<std::string>{"geese", "ran", "zyx", LowerAsciiLetters(longWord)}));
    std::map<std::string, std::string> shown;
    for (const TGlossaryEntry &entry : profile.Glossary)
        shown[std::string(entry.Word)] = entry.BaseForm;
    EXPECT_EQ(shown,
              (std::map<std::string, std::string>{
                  {"Geese", "goose"}, {"ran", "run"}, {"Zyx", ""}, {longWord, longBase}}));
}

TEST(ProfileCollector, WordsMetAgainAfterTheGlossaryGrewAreStillOneWord)
{
    // Enough words for the glossary to grow many times, some longer than a count's cache line
    // holds; all met again upper-cased in a second file, after a first run of the same collector.
    // Their base forms are asked in many batches and a last part one: each must stay with its word.
    constexpr int kWords = 3000;
    auto spelling = [](int i) {
        return (i % 7 == 0 ? "Extraordinarily-long-compound-word-" : "Word") + std::to_string(i);
    };
    TProfileCollector collector(TProfileCollector::EachBaseForm([](std::string_view lowered) {
        return lowered.back() % 2 ? std::string(lowered) : "base-of-" + std::string(lowered);
    }));
    collector.BeginFile("earlier.txt");
    collector.AddSentence(1, Marked("Zyx", 1, "Zyx"));
    const TProfile earlier = collector.Finish({});

    collector.BeginFile("a.txt");
    for (int i = 0; i < kWords; ++i)
        collector.AddSentence(i + 1, Marked("In a " + spelling(i) + ".", 3, spelling(i)));
    collector.BeginFile("b.txt");
    for (int i = 0; i < kWords; ++i)
        collector.AddSentence(i + 1, Marked("AGAIN", 1, AnsiUpperCase(spelling(i))));
    TProfile finished = collector.Finish({});
    const TProfile profile = std::move(finished);

    ASSERT_EQ(profile.Glossary.size(), size_t(kWords));
    EXPECT_EQ(profile.Total.DistinctNew, kWords);
    EXPECT_EQ(profile.Files[1].Counts.DistinctNew, kWords);
    std::vector<std::string> keys;
    for (const TGlossaryEntry &entry : profile.Glossary) {
        ASSERT_EQ(entry.Occurrences, 2) << entry.Word;
        ASSERT_EQ(entry.Files, 2) << entry.Word;
        ASSERT_EQ(entry.FirstSentence, "In a " + std::string(entry.Word) + ".");
        ASSERT_EQ(entry.FirstLine,
                  std::stoi(std::string(entry.Word.substr(entry.Word.find_first_of("0123456789")))) + 1);
        ASSERT_EQ(entry.BaseForm, entry.Word.back() % 2 ? "" : "base-of-" + LowerAsciiLetters(entry.Word));
        keys.push_back(AnsiUpperCase(entry.Word));
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    ASSERT_EQ(earlier.Glossary.size(), 1u);
    EXPECT_EQ(earlier.Glossary[0].Word, "Zyx");
    EXPECT_EQ(earlier.Glossary[0].BaseForm, "base-of-zyx");
    EXPECT_EQ(earlier.Glossary[0].FirstSentence, "Zyx");
}

TEST(ProfileCollector, PiecesNumbersCountTheirWordsAsTheirLettersWould)
{
    // The sentences of TwoFilesAndAnEmptyOne with numbers a run's memo might give their pieces:
    // two unseen numbers in the first sentence, two spellings of one word under two numbers, a
    // number met again, a word without one (0) and a number far past the others.
    auto numbered = [](TSentInfo info, std::vector<uint32_t> slots) {
        info.NewWordSlots = std::move(slots);
        return info;
    };
    auto rows = [](const TProfile &profile) {
        std::vector<std::string> shown;
        for (const TGlossaryEntry &entry : profile.Glossary)
            shown.push_back(std::string(entry.Word) + " " + std::to_string(entry.Occurrences) + " " +
                            std::to_string(entry.Sentences) + " " + std::to_string(entry.Files) + " " +
                            std::to_string(entry.FirstFile) + ":" + std::to_string(entry.FirstLine) + " " +
                            std::string(entry.FirstSentence));
        for (const TFileProfile &file : profile.Files)
            shown.push_back(file.Name + " " + std::to_string(file.Counts.DistinctNew));
        return shown;
    };
    TProfileCollector byLetters, collector;
    const std::vector<std::string> expected = rows(TwoFilesAndAnEmptyOne(byLetters));
    collector.BeginFile("/texts/a.txt");
    collector.AddSentence(1, numbered(Marked("Tom met Ann.", 3, "Tom|Ann"), {7, 8}));
    collector.AddSentence(3, numbered(Marked("TOM runs fast.", 3, "TOM"), {9}));
    collector.AddSentence(4, Marked("Yes it is.", 3));
    collector.BeginFile("/texts/b.txt");
    collector.AddSentence(2, numbered(Marked("Ann saw tom and Bob.", 5, "Ann|tom|Bob"), {8, 0, 1u << 20}));
    collector.BeginFile("/texts/c.txt");
    EXPECT_EQ(rows(collector.Finish({})), expected);

    // A later run of the same collector has its pieces numbered afresh.
    collector.BeginFile("next.txt");
    collector.AddSentence(1, numbered(Marked("Zyx and Tom.", 3, "Zyx|Tom"), {7, 8}));
    EXPECT_EQ(
        rows(collector.Finish({})),
        (std::vector<std::string>{"Tom 1 1 1 0:1 Zyx and Tom.", "Zyx 1 1 1 0:1 Zyx and Tom.", "next.txt 2"}));

    // A new word with a "|" of its own ("Ab|Cd", number 5) splits the list into more words than
    // numbers: they are taken by their letters, and number 6 still stands for "Ef" afterwards.
    collector.BeginFile("bars.txt");
    collector.AddSentence(1, numbered(Marked("(Ab|Cd) Ef", 2, "Ab|Cd|Ef"), {5, 6}));
    collector.AddSentence(2, numbered(Marked("Ef", 1, "Ef"), {6}));
    EXPECT_EQ(rows(collector.Finish({})),
              (std::vector<std::string>{"Ef 2 2 1 0:1 (Ab|Cd) Ef", "Ab 1 1 1 0:1 (Ab|Cd) Ef",
                                        "Cd 1 1 1 0:1 (Ab|Cd) Ef", "bars.txt 3"}));

    // The one new word of a sentence is taken whole, bars and all: by its letters, by its number
    // (4) and, without one, by its letters again.
    collector.BeginFile("bar.txt");
    TSentInfo oneWord = numbered(Marked("The O||O is here.", 4, "O||O"), {4});
    oneWord.NewWordCount = 1;
    collector.AddSentence(1, oneWord);
    collector.AddSentence(2, oneWord);
    oneWord.NewWordSlots.clear();
    oneWord.NewWordList = "o||o";
    collector.AddSentence(3, oneWord);
    EXPECT_EQ(rows(collector.Finish({})),
              (std::vector<std::string>{"O||O 3 3 1 0:1 The O||O is here.", "bar.txt 1"}));
}

TEST(ProfileCollector, EveryAsciiByteJoinsWordsExactlyAsTheUpperCaseTableDoes)
{
    // Each printable byte at many places of a word (lower-case letters around it), and the same
    // word upper-cased by the table: they are one word, and words that differ only in bytes the
    // table keeps apart (such as ` and @, { and [) stay apart.
    TProfileCollector collector;
    collector.BeginFile("x.txt");
    std::map<std::string, int64_t> expected;  // upper-case form -> occurrences
    int64_t line = 0;
    for (size_t place : {0, 6, 7, 8, 15, 23, 30, 40}) {
        for (int c = 0x21; c < 0x7F; ++c) {
            if (c == '|')
                continue;
            const std::string word = std::string(place, 'q') + char(c) + "ab\xE9z";
            for (const std::string &spelling : {word, AnsiUpperCase(word)}) {
                collector.AddSentence(++line, Marked(spelling, 1, spelling), TTextEncoding::EightBit);
                ++expected[AnsiUpperCase(spelling)];
            }
        }
    }
    const TProfile profile = collector.Finish({});
    ASSERT_EQ(profile.Glossary.size(), expected.size());
    for (const TGlossaryEntry &entry : profile.Glossary)
        EXPECT_EQ(entry.Occurrences, expected[AnsiUpperCase(entry.Word)]) << entry.Word;
}

TEST(ProfileCollector, KeepsReadableSentencesUpToTheirLimitAndCountsTheRest)
{
    TProfileCollector collector({}, TSentenceKeeping{2, false, SIZE_MAX});
    collector.BeginFile("x.txt");
    for (int line = 1; line <= 4; ++line)
        collector.AddSentence(line, Marked("Zyx " + std::to_string(line), 2, "Zyx"));
    collector.AddSentence(5, Marked("Nothing new", 2));
    const TProfile profile = collector.Finish({});
    ASSERT_EQ(profile.Kept[1].Size(), 2u);
    EXPECT_EQ(profile.Kept[1].At(1).Sentence, "Zyx 2");
    EXPECT_EQ(profile.Kept[1].At(1).Line, 2);
    EXPECT_EQ(profile.Kept[1].At(1).NewWords, "Zyx");
    EXPECT_EQ(profile.Kept[1].LeftOut(), 2);
    EXPECT_EQ(profile.Kept[0].Size(), 0u);
    EXPECT_EQ(profile.Kept[0].LeftOut(), 1);
}

TEST(ProfileCollector, OverItsBudgetLetsGoOfTheOtherSentencesBeforeTheReadableOnes)
{
    // Every store takes a 1 MB block for its first sentence: a budget of three blocks holds three
    // classes, so the fourth makes the class of 0 new words go, and the readable ones stay.
    TProfileCollector collector({}, TSentenceKeeping{SIZE_MAX, true, (3u << 20) + 4096});
    collector.BeginFile("x.txt");
    collector.AddSentence(1, Marked("one new Zyx", 3, "Zyx"));
    collector.AddSentence(2, Marked("none", 1));
    collector.AddSentence(3, Marked("two Zyx Qxv", 3, "Zyx|Qxv"));
    collector.AddSentence(4, Marked("three Zyx Qxv Vvw", 4, "Zyx|Qxv|Vvw"));
    collector.AddSentence(5, Marked("none again", 2));
    collector.AddSentence(6, Marked("Zyx once more", 3, "Zyx"));
    const TProfile profile = collector.Finish({});
    EXPECT_TRUE(profile.Kept[0].Dropped());
    EXPECT_EQ(profile.Kept[0].LeftOut(), 2);
    EXPECT_EQ(profile.Kept[1].Size(), 2u);
    EXPECT_EQ(profile.Kept[2].Size(), 1u);
    EXPECT_EQ(profile.Kept[3].Size(), 1u);
    EXPECT_EQ(profile.Kept[3].At(0).NewWords, "Zyx|Qxv|Vvw");
}

TEST(SentenceStore, SentencesOfAFileStandTogether)
{
    TSentenceStore store;
    store.Add(0, 1, "a", "");
    store.Add(2, 7, "b", "x");
    store.Add(2, 9, "c", "");
    store.Add(5, 1, std::string(3 << 20, 'd'), "");  // larger than a block
    EXPECT_EQ(store.RangeOf(2), (std::pair<size_t, size_t>{1, 3}));
    EXPECT_EQ(store.RangeOf(1), (std::pair<size_t, size_t>{1, 1}));
    EXPECT_EQ(store.At(3).Sentence.size(), 3u << 20);
    EXPECT_EQ(store.At(2).Sentence, "c");
    store.Drop();
    store.Add(6, 1, "e", "");
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_EQ(store.LeftOut(), 5);
}

}  // namespace
