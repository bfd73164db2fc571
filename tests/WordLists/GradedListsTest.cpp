// Counting by base form from a small table of word counts with a stand-in lemmatiser: grouping
// and order, what is left out, the proper-name rule, the band text, and reading the data.
#include <map>

#include <gtest/gtest.h>

#include "WordLists/GradedLists.h"

namespace {

TBaseFormOf TableLemmatiser(std::map<std::string, std::string> baseForms)
{
    return [baseForms](const std::string &word) {
        const auto found = baseForms.find(word);
        return found == baseForms.end() ? word : found->second;
    };
}

std::vector<std::string> LemmasOf(const TGradedLists &lists)
{
    std::vector<std::string> lemmas;
    for (const TLemmaGroup &group : lists.Lemmas)
        lemmas.push_back(group.Lemma);
    return lemmas;
}

const TDictionary kNoDictionary;

}  // namespace

TEST(GradedListsTest, FormsAreCountedUnderTheirBaseFormMostFrequentFirst)
{
    // "go" itself is too short to count, but it is still the base form of "went" and "goes".
    const std::vector<TWordCount> counts = {{"the", 500},  {"go", 300},  {"children", 60}, {"went", 50},
                                            {"child", 40}, {"goes", 20}, {"ebb", 70},      {"abb", 70}};
    const TGradedLists lists = BuildGradedLists(
        counts, kNoDictionary, TableLemmatiser({{"went", "go"}, {"goes", "go"}, {"children", "child"}}));

    EXPECT_EQ(LemmasOf(lists), (std::vector<std::string>{"the", "child", "abb", "ebb", "go"}));
    EXPECT_EQ(lists.Lemmas[1].Count, 100);
    EXPECT_EQ(lists.Lemmas[1].Forms, std::vector<std::string>{"children"});
    EXPECT_EQ(lists.Lemmas[4].Count, 70);
    EXPECT_EQ(lists.Lemmas[4].Forms, (std::vector<std::string>{"went", "goes"}));
    EXPECT_EQ(BandText(lists, 2), "the\nchild\nchildren\n");
    EXPECT_EQ(BandText(lists, 0), "");
    EXPECT_THROW(BandText(lists, 6), EBandTooLarge);
}

TEST(GradedListsTest, LeavesOutWhatTheMarkingNeverLooksUp)
{
    const std::vector<TWordCount> counts = {{"don", 900}, {"isn", 800},  {"to", 700},  {"o'clock", 600},
                                            {"mp3", 500}, {"dons", 400}, {"Isn", 300}, {"word", 1}};
    const TGradedLists lists = BuildGradedLists(counts, kNoDictionary, TableLemmatiser({{"dons", "don"}}));

    EXPECT_EQ(LemmasOf(lists), std::vector<std::string>{"word"});
    EXPECT_TRUE(lists.Names.empty());
}

TEST(GradedListsTest, NamesAreCapitalisedNineTimesInTenAndNotCommonWordsOfTheDictionary)
{
    TDictionary dictionary;
    dictionary.Common = {"what", "bill", "frank", "john"};
    dictionary.Proper = {"bill", "frank", "john", "christmas"};
    const std::vector<TWordCount> counts = {
        {"What", 5000},                         // a sentence opener: the dictionary has it in lower case only
        {"John", 4000},                         // both cases, no lower-case forms in the data
        {"Bill", 3000},      {"bills", 30},     // both cases, lower-case forms a hundredth of its count
        {"Frank", 2000},     {"franking", 19},  // both cases, lower-case forms under a hundredth
        {"Christmas", 1000},                    // the dictionary spells it with a capital only
        {"Mulder", 900},                        // unknown to the dictionary
        {"Paris", 90},       {"paris", 10},     // nine tenths capitalised
        {"Rome", 89},        {"rome", 11},      // less than nine tenths
    };
    const TGradedLists lists =
        BuildGradedLists(counts, dictionary, TableLemmatiser({{"bills", "bill"}, {"franking", "frank"}}));

    EXPECT_EQ(lists.Names, (std::vector<std::string>{"John", "Frank", "Christmas", "Mulder", "Paris"}));
    // "franking" goes with its base form, which is a name.
    EXPECT_EQ(LemmasOf(lists), (std::vector<std::string>{"what", "bill", "rome"}));
    EXPECT_EQ(NamesText(lists), "John\nFrank\nChristmas\nMulder\nParis\n");
}

TEST(GradedListsTest, CapitalisedVocabularyIsNoName)
{
    TDictionary dictionary;
    dictionary.Proper = {"christmas", "friday", "french", "john"};
    const std::vector<TWordCount> counts = {
        {"John", 4000}, {"Friday", 3000}, {"French", 2000}, {"Christmas", 1000}};
    const TGradedLists lists =
        BuildGradedLists(counts, dictionary, TableLemmatiser({}), {"friday", "french", "christmas"});
    EXPECT_EQ(lists.Names, (std::vector<std::string>{"John"}));
    EXPECT_EQ(LemmasOf(lists), (std::vector<std::string>{"friday", "french", "christmas"}));
}

TEST(GradedListsTest, BothSpellingsOfAWordStandAtTheCountOfTheMoreFrequent)
{
    TDictionary dictionary;
    dictionary.Proper = {"grey", "bannister"};
    const std::vector<TWordCount> counts = {
        {"the", 9000},      {"color", 800},    {"colors", 200}, {"colour", 100},
        {"coloured", 40},   {"Grey", 300},     {"gray", 700},  // "Grey" alone would be a name; "gray" is more frequent
        {"Bannister", 200}, {"banister", 50},   // a name, more frequent than its other spelling
        {"centre", 500},                        // "center" not in the data
        {"travel", 450},    {"travelled", 60},  // one lemma: "traveled" is added to it
        {"ebb", 600},
    };
    const TSpellingVariants variants = {
        {"colour", "color"},  {"coloured", "colored"},   {"grey", "gray"},
        {"centre", "center"}, {"travelled", "traveled"}, {"bannister", "banister"},
        {"aeon", "eon"},  // neither in the data
        {"Ta", "at"},     // too short: left out
    };
    const TGradedLists lists = BuildGradedLists(counts, dictionary,
                                                TableLemmatiser({{"colors", "color"},
                                                                 {"coloured", "colour"},
                                                                 {"colored", "color"},
                                                                 {"travelled", "travel"},
                                                                 {"traveled", "travel"}}),
                                                {}, variants);
    EXPECT_EQ(lists.Names, (std::vector<std::string>{"Bannister"}));
    EXPECT_EQ(LemmasOf(lists),
              (std::vector<std::string>{"the", "color", "gray", "ebb", "travel", "centre", "banister"}));
    EXPECT_EQ(lists.Lemmas[1].Count, 1000);  // color's own count: colour's 140 are not added
    EXPECT_EQ(lists.Lemmas[1].Forms, (std::vector<std::string>{"colors", "colour", "coloured", "colored"}));
    EXPECT_EQ(lists.Lemmas[2].Forms, (std::vector<std::string>{"grey"}));
    EXPECT_EQ(lists.Lemmas[4].Forms, (std::vector<std::string>{"travelled", "traveled"}));
    EXPECT_EQ(lists.Lemmas[5].Forms, (std::vector<std::string>{"center"}));
    EXPECT_TRUE(lists.Lemmas[6].Forms.empty());  // the name is no form of it
}

TEST(GradedListsTest, ReadsTheSpellingVariantsAndWordNetsCapitalisedVocabulary)
{
    EXPECT_EQ(ReadSpellingVariants("{\n  \"colour\": \"color\",\n  \"centre\":\"center\"\n}\n"),
              (TSpellingVariants{{"colour", "color"}, {"centre", "center"}}));
    EXPECT_TRUE(ReadSpellingVariants("{}").empty());
    for (const char *bad : {"", "[]", "{\"colour\": 1}", "{\"colour\" \"color\"}", "{\"a\": \"b\"} x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ReadSpellingVariants(bad), EWordCountFormat);
    }
    // Lines of data.adj and data.noun: offset, lexicographer file, type, word count (hex), words.
    const std::string adjectives = "  1 This software and database is being provided\n"
                                   "02958126 01 a 01 French 0 003 \\ 03 | of France\n"
                                   "00004413 00 s 02 Victorian(a) 0 prim 0 001 & 00004296 a 0000 | prudish\n"
                                   "00001740 00 a 01 able 0 005 | having power\n";
    const std::string nouns = "15164463 28 n 02 Friday 0 Fri 0 002 | the sixth day\n"
                              "15165637 28 n 01 New_Year's_Day 0 001 | the first day\n"
                              "10227226 18 n 01 John 0 001 | a name\n"
                              "15163157 28 n 01 day 0 001 | time\n";
    EXPECT_EQ(ReadCapitalisedVocabulary(adjectives, nouns),
              (std::unordered_set<std::string>{"french", "victorian", "friday", "fri"}));
}

TEST(GradedListsTest, ReadsTheWordCountArray)
{
    const auto counts = ReadWordCounts("[\n  {\"word\": \"you\", \"count\": 2134713},\n"
                                       "  {\"count\": 7, \"word\": \"I\"}\n]\n");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].Word, "you");
    EXPECT_EQ(counts[0].Count, 2134713);
    EXPECT_EQ(counts[1].Word, "I");
    EXPECT_EQ(counts[1].Count, 7);
    EXPECT_TRUE(ReadWordCounts(" [ ] ").empty());

    for (const char *bad :
         {"", "{}", "[{\"word\": \"a\"}]", "[{\"word\": \"a\", \"count\": -1}]",
          "[{\"word\": \"a\", \"count\": 1, \"rank\": 2}]", "[{\"word\": \"a\\\"\", \"count\": 1}]",
          "[{\"word\": \"a\", \"count\": 1}", "[] x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ReadWordCounts(bad), EWordCountFormat);
    }
}

TEST(GradedListsTest, ReadsTheDictionaryByLetterCase)
{
    const TDictionary dictionary = ReadDictionary("bill\nBill\nJohn\nTV\nJohn's\nwhat\r\n\n");
    EXPECT_EQ(dictionary.Common, (std::unordered_set<std::string>{"bill", "what"}));
    EXPECT_EQ(dictionary.Proper, (std::unordered_set<std::string>{"bill", "john", "tv"}));
}
