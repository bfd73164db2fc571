// Build-time tool: turns WordNet's lemma indexes, exception lists, synsets and sense-tag counts, with a few
// facts of grammar, into the library's base-form table.
// Usage: mydll_make_table WORDNET_DIR OUTPUT_FILE
#include "MyDLL/TableBuilder.h"
#include "MyDLL/gen/GenFiles.h"
#include "MyDLL/gen/GrammarFacts.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using mydll::gen::OpenInput;
using mydll::gen::WriteFile;

using mydll::TPartOfSpeech;

struct TPosFiles {
    TPartOfSpeech Pos;
    const char *Index;
    const char *Exceptions;
    const char *Data;
};

constexpr TPosFiles kPosFiles[] = {
    {TPartOfSpeech::Noun, "index.noun", "noun.exc", "data.noun"},
    {TPartOfSpeech::Verb, "index.verb", "verb.exc", "data.verb"},
    {TPartOfSpeech::Adjective, "index.adj", "adj.exc", "data.adj"},
    {TPartOfSpeech::Adverb, "index.adv", "adv.exc", "data.adv"},
};

// Multi-word entries (joined by "_") can never be one token of a sentence.
bool SingleWord(const std::string &word)
{
    return word.find('_') == std::string::npos;
}

bool EndsWith(const std::string &text, const std::string &suffix)
{
    return text.size() >= suffix.size() &&
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// What the generator learns from WordNet before it fills the table.
struct TWordNet {
    std::set<std::string> Lemmas[mydll::kPartOfSpeechCount];
    // Exception lists: inflected form -> base forms, per part of speech, in the order of the lists.
    std::map<std::string, std::vector<std::string>> Exceptions[mydll::kPartOfSpeechCount];
    // Words written with a capital in every synset that holds them (names), and all others.
    std::set<std::string> Capitalised, Lowercase;
    // Noun synsets as lists of their single-word members, lower-cased.
    std::vector<std::vector<std::string>> NounSynsets;
    // Nouns that WordNet derives from a verb (a derivational pointer from the noun to a verb).
    std::set<std::string> VerbDerivedNouns;
};

// Index lines start with the lemma; the licence text at the top starts with blanks.
void ReadLemmas(TWordNet &wordNet, const std::string &path, TPartOfSpeech pos)
{
    std::ifstream in = OpenInput(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ' ')
            continue;
        const std::string lemma = line.substr(0, line.find(' '));
        if (SingleWord(lemma))
            wordNet.Lemmas[static_cast<int>(pos)].insert(lemma);
    }
}

// Exception lines are an inflected form followed by its base forms, most common first.
void ReadExceptions(TWordNet &wordNet, const std::string &path, TPartOfSpeech pos)
{
    std::ifstream in = OpenInput(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string form, base;
        if (!(fields >> form) || !SingleWord(form))
            continue;
        while (fields >> base)
            if (SingleWord(base))
                wordNet.Exceptions[static_cast<int>(pos)][form].push_back(base);
    }
}

// Data lines are "offset lexfile pos count word lexid word lexid ... | gloss", the count in hex; an
// adjective may carry a marker in parentheses, as in "beautiful(a)".
void ReadSynsets(TWordNet &wordNet, const std::string &path, TPartOfSpeech pos)
{
    std::ifstream in = OpenInput(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ' ')
            continue;
        std::istringstream fields(line);
        std::string offset, lexFile, type, countText;
        if (!(fields >> offset >> lexFile >> type >> countText))
            continue;
        const unsigned long count = std::stoul(countText, nullptr, 16);
        std::vector<std::string> words;  // every member in its place, lower-cased
        std::vector<std::string> members;
        for (unsigned long i = 0; i < count; ++i) {
            std::string word, lexId;
            if (!(fields >> word >> lexId))
                break;
            word = word.substr(0, word.find('('));
            bool capital = false;
            for (char &c : word)
                if (std::isupper(static_cast<unsigned char>(c))) {
                    capital = true;
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
            words.push_back(word);
            if (!SingleWord(word))
                continue;
            (capital ? wordNet.Capitalised : wordNet.Lowercase).insert(word);
            members.push_back(word);
        }
        if (pos != TPartOfSpeech::Noun)
            continue;
        // Pointers are "symbol offset pos source/target"; the source's two hex digits name the member the
        // pointer starts from, 00 the whole synset. "+" is a derivational link.
        unsigned pointerCount = 0;
        fields >> pointerCount;
        for (unsigned i = 0; i < pointerCount; ++i) {
            std::string symbol, target, targetPos, sourceTarget;
            if (!(fields >> symbol >> target >> targetPos >> sourceTarget))
                break;
            if (symbol != "+" || targetPos != "v" || sourceTarget.size() != 4)
                continue;
            const unsigned long source = std::stoul(sourceTarget.substr(0, 2), nullptr, 16);
            for (std::size_t m = 0; m < words.size(); ++m)
                if (source == 0 || source == m + 1)
                    wordNet.VerbDerivedNouns.insert(words[m]);
        }
        if (members.size() > 1)
            wordNet.NounSynsets.push_back(std::move(members));
    }
}

// Sense-tag count lines are "lemma%sense_key sense_number tag_count"; the sense key's first digit is the
// synset type: 1 noun, 2 verb, 3 adjective, 4 adverb, 5 adjective satellite.
void AddTagCounts(mydll::TTableBuilder &builder, const std::string &path)
{
    std::ifstream in = OpenInput(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        std::uint32_t sense = 0, count = 0;
        if (!(fields >> key >> sense >> count))
            continue;
        const std::size_t percent = key.find('%');
        if (percent == std::string::npos || percent + 1 >= key.size())
            continue;
        const std::string lemma = key.substr(0, percent);
        static constexpr TPartOfSpeech kTypes[] = {TPartOfSpeech::Noun, TPartOfSpeech::Verb,
                                                   TPartOfSpeech::Adjective, TPartOfSpeech::Adverb,
                                                   TPartOfSpeech::Adjective};
        const int type = key[percent + 1] - '1';
        if (SingleWord(lemma) && type >= 0 && type < 5)
            builder.AddTagCount(lemma, kTypes[type], count);
    }
}

// A Latin or French plural that WordNet puts in one synset with its singular (alga, algae; bacterium,
// bacteria) is an irregular form of it even where the exception list leaves it out. Plurals in -s are left
// to the rules: a synset also pairs variants of names (Kansa, Kansas) and spellings (cutlas, cutlass).
bool IsPluralOf(const std::string &plural, const std::string &singular)
{
    struct TEnding {
        const char *Singular;
        const char *Plural;
    };
    static constexpr TEnding kEndings[] = {{"um", "a"},  {"on", "a"},    {"us", "i"},    {"a", "ae"},
                                           {"is", "es"}, {"ex", "ices"}, {"ix", "ices"}, {"eau", "eaux"}};
    for (const auto &ending : kEndings) {
        const std::string s = ending.Singular, p = ending.Plural;
        if (EndsWith(singular, s) && EndsWith(plural, p) &&
            plural.size() - p.size() == singular.size() - s.size() &&
            plural.compare(0, plural.size() - p.size(), singular, 0, singular.size() - s.size()) == 0)
            return true;
    }
    return false;
}

void AddSynsetPlurals(mydll::TTableBuilder &builder, const TWordNet &wordNet)
{
    const auto &nounExceptions = wordNet.Exceptions[static_cast<int>(TPartOfSpeech::Noun)];
    for (const auto &members : wordNet.NounSynsets)
        for (const std::string &plural : members)
            for (const std::string &singular : members)
                if (plural != singular && !nounExceptions.contains(plural) &&
                    !wordNet.Capitalised.contains(plural) && IsPluralOf(plural, singular))
                    builder.AddIrregular(plural, singular, TPartOfSpeech::Noun);
}

// An adjective has degrees when WordNet lists irregular degrees of it (big: bigger) or names its quality
// with -ness (cool: coolness, happy: happiness); own, out and east-like relational adjectives have neither.
void AddGradableFlags(mydll::TTableBuilder &builder, const TWordNet &wordNet)
{
    const auto &nouns = wordNet.Lemmas[static_cast<int>(TPartOfSpeech::Noun)];
    std::set<std::string> listedBases;
    for (const auto &[form, bases] : wordNet.Exceptions[static_cast<int>(TPartOfSpeech::Adjective)])
        for (const std::string &base : bases)
            if (base != form)
                listedBases.insert(base);
    for (const std::string &adjective : wordNet.Lemmas[static_cast<int>(TPartOfSpeech::Adjective)]) {
        const bool quality = nouns.contains(adjective + "ness") ||
            (EndsWith(adjective, "y") && nouns.contains(adjective.substr(0, adjective.size() - 1) + "iness"));
        if (quality || listedBases.contains(adjective))
            builder.AddFlags(adjective, mydll::kGradable);
    }
}

// A noun in -er that WordNet derives from the verb it is made of names one who or that which does
// something (owner, cleaner, opener): that noun, not a comparative.
void AddAgentNounFlags(mydll::TTableBuilder &builder, const TWordNet &wordNet)
{
    const auto &verbs = wordNet.Lemmas[static_cast<int>(TPartOfSpeech::Verb)];
    for (const std::string &noun : wordNet.VerbDerivedNouns) {
        if (!EndsWith(noun, "er") || noun.size() < 5)
            continue;
        const std::string stem = noun.substr(0, noun.size() - 2);
        const bool doubled = stem.size() >= 3 && stem.back() == stem[stem.size() - 2];
        if (verbs.contains(stem) || verbs.contains(stem + "e") ||
            (doubled && verbs.contains(stem.substr(0, stem.size() - 1))))
            builder.AddFlags(noun, mydll::kAgentNoun);
    }
}

void AddNameFlags(mydll::TTableBuilder &builder, const TWordNet &wordNet)
{
    for (const std::string &word : wordNet.Capitalised)
        if (!wordNet.Lowercase.contains(word))
            builder.AddFlags(word, mydll::kName);
}

std::string BuildTable(const std::string &dir)
{
    TWordNet wordNet;
    for (const auto &files : kPosFiles) {
        ReadLemmas(wordNet, dir + "/" + files.Index, files.Pos);
        ReadExceptions(wordNet, dir + "/" + files.Exceptions, files.Pos);
        ReadSynsets(wordNet, dir + "/" + files.Data, files.Pos);
    }
    mydll::TTableBuilder builder;
    for (const auto &files : kPosFiles) {
        const int pos = static_cast<int>(files.Pos);
        for (const std::string &lemma : wordNet.Lemmas[pos])
            builder.AddLemma(lemma, files.Pos);
        for (const auto &[form, bases] : wordNet.Exceptions[pos])
            for (const std::string &base : bases)
                builder.AddIrregular(form, base, files.Pos);
    }
    for (const auto &extra : mydll::gen::kExtraIrregulars)
        builder.AddIrregular(extra.Form, extra.Base, extra.Pos);
    for (const char *word : mydll::gen::kFunctionWords)
        builder.AddFlags(word, mydll::kFunctionWord);
    AddSynsetPlurals(builder, wordNet);
    AddGradableFlags(builder, wordNet);
    AddNameFlags(builder, wordNet);
    AddAgentNounFlags(builder, wordNet);
    AddTagCounts(builder, dir + "/cntlist.rev");
    return builder.Build();
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: mydll_make_table WORDNET_DIR OUTPUT_FILE\n";
        return 2;
    }
    try {
        WriteFile(argv[2], BuildTable(argv[1]));
    } catch (const std::exception &e) {
        std::cerr << "mydll_make_table: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
