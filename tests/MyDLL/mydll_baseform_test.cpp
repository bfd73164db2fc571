// The choice of one base form among irregular forms and rule-made candidates, on a small fixture table.
#include "MyDLL/BaseForm.h"
#include "MyDLL/TableBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

namespace mydll {
namespace {

using P = TPartOfSpeech;

// Builds a small base-form table from lemmas per part of speech, irregular forms, flags and
// sense-tag counts, then checks which base FindBaseForm picks for each word in kChoiceCases.
// TTableBuilder gathers the entries, and Build turns them into bytes that
// TBaseFormTable::FromBytes loads. This way each test reads the table through its byte form. Most
// cases depend on particular entries, such as a decoy lemma or a tag count. Changing the fixture
// therefore means rechecking every case that names those words. A case's Why text appears with its
// failure through SCOPED_TRACE.
TBaseFormTable FixtureTable()
{
    TTableBuilder b;
    // Some nouns exist only as wrong candidates a rule could produce: doe for does, lense for
    // lenses, sol for soles, oman for omen. Dropping one would let its case pass without testing
    // anything.
    for (const char *noun : {"node", "envelope", "glass", "glasses", "doe",    "bos",        "lens",  "lense",
                             "sole", "sol",      "imago", "omen",    "oman",   "grandchild", "child", "key",
                             "word", "mist",     "owner", "cooler",  "easter", "james"})
        b.AddLemma(noun, P::Noun);
    for (const char *verb : {"nod", "envelop", "hope", "hop", "stop", "run", "leave", "do", "see", "be",
                             "jam", "imagine", "robe", "rob", "impend", "even", "bed", "sole", "own"})
        b.AddLemma(verb, P::Verb);
    for (const char *adj : {"cute", "cut", "big", "deep", "far", "own", "cool", "east", "impending"})
        b.AddLemma(adj, P::Adjective);
    b.AddLemma("deeply", P::Adverb);
    b.AddIrregular("mice", "mouse", P::Noun);
    b.AddIrregular("leaves", "leave", P::Verb);  // added before the noun's, still ranked after it
    b.AddIrregular("leaves", "leaf", P::Noun);
    b.AddIrregular("deeper", "deeply", P::Adverb);
    b.AddIrregular("further", "far", P::Adverb);
    b.AddIrregular("does", "do", P::Verb);
    b.AddIrregular("children", "child", P::Noun);
    b.AddIrregular("soles", "sol", P::Noun);  // sol is never used, so sole comes first
    b.AddIrregular("soles", "sole", P::Noun);
    b.AddIrregular("imagines", "imago", P::Noun);
    b.AddIrregular("bed", "bed", P::Verb);  // the verb's exception list names bed as its own base
    // Only adjectives flagged here are treated as having degrees. own lacks the flag, so owner
    // stays owner, while cool has it and cooler becomes cool.
    for (const char *gradable : {"cool", "east", "big", "deep", "cute"})
        b.AddFlags(gradable, kGradable);
    // Words flagged as names are no comparative (easter) and no base of a lemma (oman for omen).
    for (const char *name : {"oman", "easter", "james"})
        b.AddFlags(name, kName);
    // The function-word flag keeps his from being reduced to the noun hi.
    b.AddFlags("his", kFunctionWord);
    // Nouns in -er derived from their verbs: cleaner is in use, longer (one who longs) is not.
    for (const char *agent : {"cleaner", "longer"}) {
        b.AddLemma(agent, P::Noun);
        b.AddFlags(agent, kAgentNoun);
    }
    for (const char *adjective : {"clean", "long"}) {
        b.AddLemma(adjective, P::Adjective);
        b.AddFlags(adjective, kGradable);
        b.AddTagCount(adjective, P::Adjective, 50);
    }
    b.AddTagCount("cleaner", P::Noun, 4);

    // Words that are lemmas themselves, with their sense-tag counts from WordNet.
    for (const char *noun : {"number", "works", "work", "wedding", "ceiling", "ground", "offer", "saw",
                             "testes", "testis", "evening", "hi"})
        b.AddLemma(noun, P::Noun);
    for (const char *verb : {"wed", "ceil", "grind", "see"})
        b.AddLemma(verb, P::Verb);
    for (const char *adj : {"numb", "off"})
        b.AddLemma(adj, P::Adjective);
    b.AddFlags("numb", kGradable);
    // Counts for one lemma and part of speech add up, so work has 400 + 73 = 473 against works' 7.
    // A lemma keeps its form only when it is used more than eight times as often as the base:
    // number keeps its form because 220 > 8 × 3 = 24, while glasses gives way because 4 < 8 × 39.
    const std::tuple<const char *, P, std::uint32_t> counts[] = {
        {"number", P::Noun, 220},  {"numb", P::Adjective, 3},  {"works", P::Noun, 7},
        {"work", P::Noun, 400},    {"work", P::Noun, 73},      {"glasses", P::Noun, 4},
        {"glass", P::Noun, 39},    {"wedding", P::Noun, 4},    {"wed", P::Verb, 3},
        {"ground", P::Noun, 112},  {"grind", P::Verb, 10},     {"offer", P::Noun, 154},
        {"off", P::Adjective, 34}, {"saw", P::Noun, 5},        {"see", P::Verb, 1250},
        {"lens", P::Noun, 5},      {"sole", P::Noun, 11},      {"imagine", P::Verb, 77},
        {"evening", P::Noun, 38},  {"even", P::Adverb, 413},   {"impending", P::Adjective, 4},
        {"ceiling", P::Noun, 12},  {"owner", P::Noun, 24},     {"own", P::Adjective, 259},
        {"cooler", P::Noun, 1},    {"cool", P::Adjective, 25}, {"easter", P::Noun, 3},
        {"east", P::Adjective, 7}, {"bed", P::Noun, 56},       {"word", P::Noun, 30},
        {"be", P::Verb, 9000},     {"hi", P::Noun, 1},
    };
    for (const auto &[word, pos, count] : counts)
        b.AddTagCount(word, pos, count);
    // These exception lists test ranking against counts. ground goes to grind despite its own
    // count of 112. offer, listed as its own base, stays because 154 > 34. saw, also listed as its
    // own base, still gives way to see (1250).
    b.AddIrregular("ground", "grind", P::Verb);
    b.AddIrregular("offer", "off", P::Adjective);
    b.AddIrregular("offer", "offer", P::Adjective);
    b.AddIrregular("saw", "see", P::Verb);
    b.AddIrregular("saw", "saw", P::Verb);
    b.AddIrregular("testes", "testis", P::Noun);
    // The verb list names testes as its own base, but that does not stop the noun list's testis
    // from winning.
    b.AddIrregular("testes", "testes", P::Verb);
    return TBaseFormTable::FromBytes(b.Build(), "fixture");
}

// Why holds the rule the case exercises, shown only on failure.
struct TChoiceCase {
    const char *Word;
    const char *Base;
    const char *Why;
};

// Each case is an independent lookup on the same table, so their order does not matter. The words
// are all lowercase, like the fixture's entries.
const TChoiceCase kChoiceCases[] = {
    {"nodes", "node", "no -es is detached after a stem in d (nod)"},
    {"envelopes", "envelope", "no -es is detached after a stem in p (envelop)"},
    {"hoping", "hope", "e-restoring verb rule before the plain one"},
    {"hoped", "hope", "hop would double its p"},
    {"robed", "robe", "rob would double its b, though rob is a verb too"},
    {"cuter", "cute", "cut would double its t"},
    {"hopping", "hop", "doubled final consonant undone"},
    {"stopped", "stop", "doubled final consonant undone"},
    {"running", "run", "doubled final consonant undone"},
    {"bigger", "big", "doubled final consonant undone for adjectives"},
    {"seeing", "see", "a doubled vowel is not undone"},
    {"nods", "nod", "a candidate counts for the part of speech it is a lemma of"},
    {"lenses", "lens", "a base in use before one never used (lense)"},
    {"glasses", "glass", "a lemma used less than eight times as often as its base gives way (4 : 39)"},
    {"works", "work", "the base's tag counts are summed over its senses (7 : 400 + 73)"},
    {"number", "number", "a lemma used more than eight times as often as its base keeps its form (220 : 3)"},
    {"wedding", "wed", "a noun used about as often as the verb gives way to its participle reading (4 : 3)"},
    {"ceiling", "ceiling", "a noun used often against a verb never used keeps its form (12 : 0)"},
    {"evening", "evening", "only the verb's own use of even weighs, not the adverb's (38 : 0)"},
    {"impending", "impend", "an -ing adjective is the verb's participle; its adjective use does not weigh"},
    {"owner", "owner", "own has no degrees, so owner is no comparative"},
    {"cooler", "cool", "cool has degrees and is used far more than the noun cooler"},
    {"easter", "easter", "a name is no comparative"},
    {"cleaner", "cleaner", "a noun in -er in use that names one who does something is no comparative"},
    {"longer", "long", "a noun in -er never used does not keep the comparative from its adjective"},
    {"james", "james", "no -es is detached after a stem in m (jam)"},
    {"omen", "omen", "a name (Oman) is no base of a word that is a lemma itself"},
    {"his", "his", "a function word is never reduced (hi)"},
    {"bed", "bed", "an exception list naming the word as its own base keeps it from every rule (be)"},
    {"ground", "grind", "an irregular form wins over the word's own, more frequent lemma"},
    {"offer", "offer",
     "an exception list naming the word itself lets the more frequent word stay (154 > 34)"},
    {"saw", "see", "an exception list naming the word itself still gives way to a more frequent base"},
    {"testes", "testis", "the word named as its own base by another part of speech's list does not count"},
    {"soles", "sole", "within one exception list a base in use comes before one never used (sol)"},
    {"imagines", "imagine",
     "an irregular base never used gives way to a used base of another part of speech"},
    {"mice", "mouse", "irregular form"},
    {"grandchildren", "grandchild", "a compound's last part is an irregular form"},
    {"keywords", "keyword", "a compound unknown to WordNet whose last part is the plural of a noun in use"},
    {"mistkeys", "mistkeys", "the last part of a compound must be the plural of a noun in use (key is not)"},
    {"leaves", "leaf", "noun irregular before verb irregular"},
    {"does", "do", "irregular form beats the rule-made noun doe"},
    {"deeper", "deep", "adjective rule beats the adverb irregular"},
    {"further", "far", "adverb irregular serves when no rule finds a base"},
    {"cuts", "cuts", "cut is only an adjective, and adjectives take no s rule"},
    {"boss", "boss", "no s is detached from a word in ss"},
    {"glass", "glass", "a lemma without other base form stays"},
    {"unknowns", "unknowns", "unknown word stays"},
    {"s", "s", "nothing left after detaching"},
};

TEST(FindBaseForm, ChoosesOneBaseForm)
{
    // A fresh table is built for each test, so the tests share no state.
    const TBaseFormTable table = FixtureTable();
    for (const auto &c : kChoiceCases) {
        SCOPED_TRACE(std::string(c.Word) + ": " + c.Why);
        EXPECT_EQ(FindBaseForm(table, c.Word), c.Base);
    }
}

TEST(FindBaseForm, WordsLongerThanTheTableCanHoldStayUnchanged)
{
    const TBaseFormTable table = FixtureTable();
    // The word is 66 + 4 = 70 characters long and ends in -es, so the -es rules could otherwise
    // apply to it.
    const std::string longWord = std::string(66, 'n') + "odes";
    EXPECT_EQ(FindBaseForm(table, longWord), longWord);
}

}  // namespace
}  // namespace mydll
