// The choice of one base form among irregular forms and rule-made candidates, on a small fixture table.
#include "MyDLL/BaseForm.h"
#include "MyDLL/TableBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace mydll {
namespace {

using P = TPartOfSpeech;

TBaseFormTable FixtureTable() {
    TTableBuilder b;
    for (const char* noun : {"node", "envelope", "glass", "glasses", "doe", "bos"}) b.AddLemma(noun, P::Noun);
    for (const char* verb : {"nod", "envelop", "hope", "hop", "stop", "run", "leave", "do", "see"})
        b.AddLemma(verb, P::Verb);
    for (const char* adj : {"cute", "cut", "big", "deep", "far"}) b.AddLemma(adj, P::Adjective);
    b.AddLemma("deeply", P::Adverb);
    b.AddIrregular("mice", "mouse", P::Noun);
    b.AddIrregular("leaves", "leave", P::Verb);  // added before the noun's, still ranked after it
    b.AddIrregular("leaves", "leaf", P::Noun);
    b.AddIrregular("deeper", "deeply", P::Adverb);
    b.AddIrregular("further", "far", P::Adverb);
    b.AddIrregular("does", "do", P::Verb);
    return TBaseFormTable::FromBytes(b.Build(), "fixture");
}

struct TChoiceCase {
    const char* Word;
    const char* Base;
    const char* Why;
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
    {"glasses", "glass", "a base that differs beats the word's own lemma"},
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

TEST(FindBaseForm, ChoosesOneBaseForm) {
    const TBaseFormTable table = FixtureTable();
    for (const auto& c : kChoiceCases) {
        SCOPED_TRACE(std::string(c.Word) + ": " + c.Why);
        EXPECT_EQ(FindBaseForm(table, c.Word), c.Base);
    }
}

TEST(FindBaseForm, WordsLongerThanTheTableCanHoldStayUnchanged) {
    const TBaseFormTable table = FixtureTable();
    const std::string longWord = std::string(66, 'n') + "odes";
    EXPECT_EQ(FindBaseForm(table, longWord), longWord);
}

}  // namespace
}  // namespace mydll
