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
