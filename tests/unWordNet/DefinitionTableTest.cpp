// Short definitions: the rule that picks a sense and cuts its gloss, the choice among parts of speech
// in a small table, and the table the build made from WordNet against words worked out by hand from
// its files (index.*, data.*, cntlist.rev).
#include "unWordNet/DefinitionRule.h"
#include "unWordNet/DefinitionTable.h"
#include "unWordNet/WordNetTables.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/ExpectThrowMsg.h"

namespace {

using mydll::TPartOfSpeech;

TEST(DefinitionRule, CutsTheGlossBeforeItsQuotedExamples)
{
    const struct {
        const char *Gloss;
        const char *Definition;
    } cases[] = {
        {"use one's feet to advance; advance by steps; \"Walk, don't run!\"; \"We walked\"  ",
         "use one's feet to advance; advance by steps"},
        {"a long loud emotional utterance; \"he gave a howl of pain\"", "a long loud emotional utterance"},
        {"domestic swine", "domestic swine"},
        {"(of a voice) \"husky\" and low; \"a deep voice\"", "(of a voice) \"husky\" and low"},
        {"\"only an example\"", "\"only an example\""},
        {"; \"nothing before the example\"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShortDefinition(c.Gloss), c.Definition) << c.Gloss;
}

TEST(DefinitionRule, TakesTheMostTaggedDecentSense)
{
    const std::vector<TSense> senses = {
        {1, 0, "(ethnic slur) offensive term for a person"},
        {2, 3, "a narrow opening"},
        {3, 3, "a short light metallic sound"},
        {4, 9, "a VULGAR word for it; \"example\""},
        {5, 1, "; \"only an example\""},
    };
    const std::optional<TSense> best = BestSense(senses);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Number, 2u);  // 4 is vulgar, 1 a slur; 2 and 3 tie, the lower number wins
    EXPECT_FALSE(BestSense({{1, 5, "an obscene gesture"}, {2, 0, "a derogatory name"}}));
    EXPECT_FALSE(BestSense({}));
    for (const char *gloss : {"offensive", "Slur", "obscene", "vulgarly", "derogatory term"})
        EXPECT_TRUE(IsOffensiveGloss(gloss)) << gloss;
    EXPECT_FALSE(IsOffensiveGloss("a military attack"));
}

/// A word, its base form as the lemmatiser gives it, and its part of speech and definition (nullptr:
/// none).
struct TDefinitionCase {
    const char *Word;
    const char *Base;
    const char *Pos;
    const char *Definition;
};

template <size_t N> void ExpectDefinitions(const TDefinitionTable &table, const TDefinitionCase (&cases)[N])
{
    for (const TDefinitionCase &c : cases) {
        const std::optional<TDefinition> definition = table.Find(c.Word, c.Base);
        ASSERT_EQ(definition.has_value(), c.Pos != nullptr) << c.Word;
        if (!definition)
            continue;
        EXPECT_STREQ(PartOfSpeechAbbreviation(definition->Pos), c.Pos) << c.Word;
        EXPECT_EQ(definition->Text, c.Definition) << c.Word;
    }
}

/// A table of a few words whose figures are chosen to tell the rules apart.
TDefinitionTable SmallTable()
{
    TKeyedTableBuilder builder;
    const auto add = [&](const std::string &word, TDefinitionRecord record) {
        builder.Set(word, DefinitionPayload(record));
    };
    // A noun used more than the verb: the noun, unless the form says verb.
    add("howl",
        {{{TPartOfSpeech::Noun, 10, "a long loud emotional utterance"},
          {TPartOfSpeech::Verb, 3, "emit long loud cries"}},
         {}});
    // No counts: the noun, the first part of speech.
    add("file",
        {{{TPartOfSpeech::Noun, 0, "a set of related records"},
          {TPartOfSpeech::Verb, 0, "record in a public office"}},
         {}});
    // Equal counts across parts of speech: the earlier part of speech.
    add("fast",
        {{{TPartOfSpeech::Verb, 4, "abstain from certain foods"},
          {TPartOfSpeech::Adjective, 4, "acting or moving or capable of acting quickly"},
          {TPartOfSpeech::Adverb, 2, "quickly or rapidly"}},
         {}});
    add("lie",
        {{{TPartOfSpeech::Noun, 20, "a statement that deviates from the truth"},
          {TPartOfSpeech::Verb, 5, "be lying, be prostrate"}},
         {}});
    // An inflected form on an exception list: its base form as a verb.
    add("lay", {{{TPartOfSpeech::Verb, 30, "put into a certain place"}}, {{TPartOfSpeech::Verb, "lie"}}});
    return TDefinitionTable::FromBytes(builder.Build(TDefinitionTable::kMagic), "small");
}

TEST(DefinitionTable, ChoosesAmongPartsOfSpeechAsTheFormTells)
{
    const TDefinitionTable table = SmallTable();
    const TDefinitionCase cases[] = {
        {"howl", "", "n.", "a long loud emotional utterance"},
        {"Howl", "howl", "n.", "a long loud emotional utterance"},
        {"howled", "howl", "v.", "emit long loud cries"},  // only a verb rule reaches it
        {"HOWLING", "howl", "v.", "emit long loud cries"},
        {"howls", "howl", "n.", "a long loud emotional utterance"},  // noun and verb rules alike
        {"file", "", "n.", "a set of related records"},
        {"fast", "", "v.", "abstain from certain foods"},
        {"faster", "fast", "adj.", "acting or moving or capable of acting quickly"},
        {"lay", "lie", "v.", "be lying, be prostrate"},  // the verb's exception list gives it
        {"lied", "lie", "v.", "be lying, be prostrate"},
        {"lies", "lie", "n.", "a statement that deviates from the truth"},
        {"blorf", "", nullptr, ""},
        {"blorfs", "blorf", nullptr, ""},
        {"", "", nullptr, ""},
    };
    ExpectDefinitions(table, cases);
}

TEST(DefinitionTable, RefusesARecordThatRunsOver)
{
    TKeyedTableBuilder builder;
    std::string payload = DefinitionPayload({{{TPartOfSpeech::Noun, 1, "a word"}}, {}});
    payload.pop_back();
    builder.Set("word", payload);
    EXPECT_THROW_MSG(TDefinitionTable::FromBytes(builder.Build(TDefinitionTable::kMagic), "t"),
                     EKeyedTableError, "cannot read definition table \"t\": not such a table, or damaged");
}

// Worked out from /usr/share/wordnet (wordnet-base 3.0): the index gives the senses in order, cntlist.rev
// their tag counts, data.* the glosses.
TEST(DefinitionTable, BuiltFromWordNet)
{
    const TDefinitionTable table = LoadDefinitionTable();
    const TDefinitionCase cases[] = {
        // walk: noun senses 1 and 2 tagged 4 times, verb sense 1 184 times; the gloss holds "; " and quotes.
        {"walk", "", "v.", "use one's feet to advance; advance by steps"},
        // howl: noun sense 1 tagged 10 times, verb sense 1 3 times; "howled" only a verb rule reaches.
        {"howl", "", "n.", "a long loud emotional utterance"},
        {"howled", "howl", "v.", "emit long loud cries"},
        // An irregular form: went is go's on the verb's exception list (verb sense 1, 343 tags).
        {"went", "go", "v.", "change location; move, travel, or proceed, also metaphorically"},
        // leaf: noun sense 1 tagged 20 times, the verb never.
        {"leaves", "leaf", "n.", "the main organ of photosynthesis and transpiration in higher plants"},
        // happy: only adjective senses; sense 1 tagged 37 times.
        {"happiest", "happy", "adj.", "enjoying or showing or marked by joy or pleasure"},
        // chink: noun sense 1 is a slur, senses 2 and 3 untagged: sense 2.
        {"chink", "", "n.", "a narrow opening as e.g. between planks in a wall"},
        // A word WordNet lacks, and a word of the shipped names list.
        {"selfie", "", nullptr, ""},
        {"Frank", "frank", nullptr, ""},
    };
    ExpectDefinitions(table, cases);
}

}  // namespace
