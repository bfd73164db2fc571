// The choice of one base form among irregular forms and rule-made candidates, on a small fixture table.
#include "MyDLL/BaseForm.h"
#include "MyDLL/TableBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace mydll {
namespace {

using P = TPartOfSpeech;

TBaseFormTable FixtureTable()
{
    TTableBuilder b;
    for (const char *noun : {"node", "envelope", "glass", "glasses", "doe", "bos"})
        b.AddLemma(noun, P::Noun);
    for (const char *verb : {"nod", "envelop", "hope", "hop", "stop", "run", "leave", "do", "see"})
        b.AddLemma(verb, P::Verb);
    for (const char *adj : {"cute", "cut", "big", "deep", "far"})
        b.AddLemma(adj, P::Adjective);
    b.AddLemma("deeply", P::Adverb);
    b.AddIrregular("mice", "mouse", P::Noun);
    b.AddIrregular("leaves", "leave", P::Verb);  // added before the noun's, still ranked after it
    b.AddIrregular("leaves", "leaf", P::Noun);
    b.AddIrregular("deeper", "deeply", P::Adverb);
    b.AddIrregular("further", "far", P::Adverb);
    b.AddIrregular("does", "do", P::Verb);

    // Words that are lemmas themselves, with their sense-tag counts from WordNet.
    for (const char *noun :
         {"number", "works", "work", "wedding", "ceiling", "ground", "offer", "saw", "testes", "testis"})
        b.AddLemma(noun, P::Noun);
    for (const char *verb : {"wed", "ceil", "grind", "see"})
        b.AddLemma(verb, P::Verb);
    for (const char *adj : {"numb", "off"})
        b.AddLemma(adj, P::Adjective);
    const std::pair<const char *, std::uint32_t> counts[] = {
        {"number", 220}, {"numb", 3},    {"works", 7},   {"work", 400}, {"work", 73},
        {"glasses", 4},  {"glass", 39},  {"wedding", 4}, {"wed", 3},    {"ground", 112},
        {"grind", 10},   {"offer", 154}, {"off", 34},    {"saw", 5},    {"see", 1250},
    };
    for (const auto &[word, count] : counts)
        b.AddTagCount(word, count);
    b.AddIrregular("ground", "grind", P::Verb);
    b.AddIrregular("offer", "off", P::Adjective);
    b.AddIrregular("offer", "offer", P::Adjective);
    b.AddIrregular("saw", "see", P::Verb);
    b.AddIrregular("saw", "saw", P::Verb);
    b.AddIrregular("testes", "testis", P::Noun);
    b.AddIrregular("testes", "testes", P::Verb);
    return TBaseFormTable::FromBytes(b.Build(), "fixture");
}

struct TChoiceCase {
    const char *Word;
    const char *Base;
    const char *Why;
};

const TChoiceCase kChoiceCases[] = {
    {"nodes", "node", "fewest letters detached beats part-of-speech order"},
    {"envelopes", "envelope", "fewest letters detached beats part-of-speech order"},
    {"hoping", "hope", "e-restoring verb rule before the plain one"},
    {"hoped", "hope", "e-restoring verb rule before the plain one"},
    {"cuter", "cute", "e-restoring adjective rule before the plain one"},
    {"hopping", "hop", "doubled final consonant undone"},
    {"stopped", "stop", "doubled final consonant undone"},
    {"running", "run", "doubled final consonant undone"},
    {"bigger", "big", "doubled final consonant undone for adjectives"},
    {"seeing", "see", "a doubled vowel is not undone"},
    {"nods", "nod", "a candidate counts for the part of speech it is a lemma of"},
    {"glasses", "glass", "a lemma tagged less often than its rule-made base gives way (4 < 39)"},
    {"works", "work", "the base's tag counts are summed over its senses (7 < 400 + 73)"},
    {"number", "number", "a lemma tagged more often than its rule-made base keeps its form (220 > 3)"},
    {"wedding", "wedding",
     "a lemma tagged more often than its doubled-consonant base keeps its form (4 > 3)"},
    {"ceiling", "ceiling", "a lemma tagged as often as its rule-made base keeps its form (0 = 0)"},
    {"ground", "grind", "an irregular form wins over the word's own, more frequent lemma"},
    {"offer", "offer",
     "an exception list naming the word itself lets the more frequent word stay (154 > 34)"},
    {"saw", "see", "an exception list naming the word itself still gives way to a more frequent base"},
    {"testes", "testis", "the word named as its own base by another part of speech's list does not count"},
    {"mice", "mouse", "irregular form"},
    {"leaves", "leaf", "noun irregular before verb irregular"},
    {"does", "do", "irregular form beats the rule-made noun doe"},
    {"deeper", "deep", "adjective rule beats the adverb irregular"},
    {"further", "far", "adverb irregular serves when no rule finds a base"},
    {"cuts", "cuts", "cut is only an adjective, and adjectives take no s rule"},
    {"boss", "boss", "a noun ending in ss takes no noun rule"},
    {"glass", "glass", "a lemma without other base form stays"},
    {"unknowns", "unknowns", "unknown word stays"},
    {"s", "s", "nothing left after detaching"},
};

TEST(FindBaseForm, ChoosesOneBaseForm)
{
    const TBaseFormTable table = FixtureTable();
    for (const auto &c : kChoiceCases) {
        SCOPED_TRACE(std::string(c.Word) + ": " + c.Why);
        EXPECT_EQ(FindBaseForm(table, c.Word), c.Base);
    }
}

TEST(FindBaseForm, WordsLongerThanTheTableCanHoldStayUnchanged)
{
    const TBaseFormTable table = FixtureTable();
    const std::string longWord = std::string(66, 'n') + "odes";
    EXPECT_EQ(FindBaseForm(table, longWord), longWord);
}

}  // namespace
}  // namespace mydll
