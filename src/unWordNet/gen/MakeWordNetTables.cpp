// Build-time tool: turns WordNet's indexes, synsets, exception lists and sense-tag counts into the
// definition table and the family table of the worksheet, and prints their figures.
// Usage: ostrelle_make_wordnet_tables WORDNET_DIR NAMES_LIST DEFINITIONS_OUT FAMILIES_OUT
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
#include <tuple>
#include <vector>

#include "MyDLL/TableFormat.h"
#include "MyDLL/gen/GenFiles.h"
#include "unWordNet/DefinitionRule.h"
#include "unWordNet/DefinitionTable.h"
#include "unWordNet/FamilyRule.h"
#include "unWordNet/FamilyTable.h"

namespace {

using mydll::gen::OpenInput;
using mydll::gen::WriteFile;

using mydll::TPartOfSpeech;

// Indexed by the part-of-speech numbers used throughout (0 to 3), and names the files data.noun,
// index.noun, noun.exc and so on.
constexpr const char *kPosNames[] = {"noun", "verb", "adj", "adv"};

std::string Lower(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// The part of speech of a synset type or pointer's target: n, v, a, s (adjective satellite), r.
int PosOfLetter(const std::string &letter)
{
    // Satellites ("s") count as adjectives. Unknown letters give -1, and ReadSynsets drops
    // pointers that carry it.
    static const std::map<std::string, int> kLetters = {{"n", 0}, {"v", 1}, {"a", 2}, {"s", 2}, {"r", 3}};
    const auto found = kLetters.find(letter);
    return found == kLetters.end() ? -1 : found->second;
}

struct TPointer {
    std::string Symbol;
    // The synset's offset within the data file of TargetPos.
    uint32_t Target;
    int TargetPos;
    unsigned Source;      // the member the pointer starts from, from 1; 0 for the whole synset
    unsigned TargetWord;  // likewise in the target synset
};

struct TSynset {
    std::vector<std::string> Words;  // lower-cased, adjective markers dropped, "_" between the parts
    std::vector<TPointer> Pointers;
    std::string Gloss;
};

struct TWordNet {
    std::map<uint32_t, TSynset> Synsets[mydll::kPartOfSpeechCount];
    // Offsets are kept in sense order, so sense number n is entry n - 1.
    std::map<std::string, std::vector<uint32_t>> Senses[mydll::kPartOfSpeechCount];  // lemma: offsets
    std::map<std::tuple<std::string, int, uint32_t>, uint32_t> TagCounts;  // (lemma, pos, sense): count
    std::map<std::string, std::vector<std::pair<TPartOfSpeech, std::string>>> Exceptions;
};

// Data lines: "offset lexfile type count word lexid ... pointers ... | gloss", the word count in hex.
void ReadSynsets(TWordNet &wordNet, const std::string &path, int pos)
{
    std::ifstream in = OpenInput(path);
    std::string line;
    while (std::getline(in, line)) {
        // WordNet's files begin with header lines that start with a space; those and blank lines
        // are skipped.
        if (line.empty() || line[0] == ' ')
            continue;
        const size_t bar = line.find(" | ");
        TSynset synset;
        if (bar != std::string::npos)
            synset.Gloss = line.substr(bar + 3);
        // Without " | " the bar is npos and the whole line is parsed as fields.
        std::istringstream fields(line.substr(0, bar));
        uint32_t offset = 0;
        std::string lexFile, type, countText;
        if (!(fields >> offset >> lexFile >> type >> countText))
            continue;
        // The word count is hex, so "0a" means 10. A malformed count makes std::stoul throw, which
        // main reports as an error.
        const unsigned long count = std::stoul(countText, nullptr, 16);
        for (unsigned long i = 0; i < count; ++i) {
            std::string word, lexId;
            fields >> word >> lexId;
            // Cuts an adjective marker such as "(a)" off the word and lowers it.
            synset.Words.push_back(Lower(word.substr(0, word.find('('))));
        }
        unsigned pointers = 0;
        fields >> pointers;
        for (unsigned i = 0; i < pointers; ++i) {
            TPointer pointer;
            std::string target, targetPos, sourceTarget;
            if (!(fields >> pointer.Symbol >> target >> targetPos >> sourceTarget) ||
                sourceTarget.size() != 4)
                break;
            pointer.Target = static_cast<uint32_t>(std::stoul(target));
            pointer.TargetPos = PosOfLetter(targetPos);
            // The four hex digits are source and target word numbers: "0102" runs from word 1 to
            // word 2, and "0000" joins whole synsets. A malformed pointer stops the reading of
            // that line's pointers.
            pointer.Source = static_cast<unsigned>(std::stoul(sourceTarget.substr(0, 2), nullptr, 16));
            pointer.TargetWord = static_cast<unsigned>(std::stoul(sourceTarget.substr(2), nullptr, 16));
            if (pointer.TargetPos >= 0)
                synset.Pointers.push_back(pointer);
        }
        // emplace keeps the first synset read for an offset.
        wordNet.Synsets[pos].emplace(offset, std::move(synset));
    }
}

// Index lines: "lemma pos synsets pointers [symbols] senses tagged offset...", offsets in sense order.
void ReadIndex(TWordNet &wordNet, const std::string &path, int pos)
{
    std::ifstream in = OpenInput(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ' ')
            continue;
        std::istringstream fields(line);
        std::string lemma, type;
        unsigned synsets = 0, pointerCount = 0;
        if (!(fields >> lemma >> type >> synsets >> pointerCount))
            continue;
        std::string skip;
        // Skips the pointer symbols and then the sense count and tagged-sense count, which leaves
        // the synset offsets next.
        for (unsigned i = 0; i < pointerCount + 2; ++i)
            fields >> skip;
        // The lemma gets an entry even when no offset is read.
        auto &offsets = wordNet.Senses[pos][lemma];
        uint32_t offset = 0;
        for (unsigned i = 0; i < synsets && fields >> offset; ++i)
            offsets.push_back(offset);
    }
}

// Sense-tag counts: "lemma%type:... sense_number tag_count"; type 1 noun, 2 verb, 3 adjective, 4 adverb,
// 5 adjective satellite.
void ReadTagCounts(TWordNet &wordNet, const std::string &path)
{
    std::ifstream in = OpenInput(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        uint32_t sense = 0, count = 0;
        if (!(fields >> key >> sense >> count))
            continue;
        const size_t percent = key.find('%');
        if (percent == std::string::npos || percent + 1 >= key.size())
            continue;
        static constexpr int kTypes[] = {0, 1, 2, 3, 2};
        // The type digit after "%" maps 1 to 5 onto noun, verb, adjective, adverb and adjective
        // again. "happy%3:..." gives 2, adjective; digits outside 1 to 5 are skipped.
        const int type = key[percent + 1] - '1';
        if (type >= 0 && type < 5)
            wordNet.TagCounts[{Lower(key.substr(0, percent)), kTypes[type], sense}] += count;
    }
}

void ReadExceptions(TWordNet &wordNet, const std::string &path, int pos)
{
    std::ifstream in = OpenInput(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string form, base;
        if (!(fields >> form))
            continue;
        // A line lists a form and then its bases. A base equal to its form is skipped, and one
        // form may gain bases from several parts of speech.
        while (fields >> base)
            if (base != form)
                wordNet.Exceptions[form].emplace_back(static_cast<TPartOfSpeech>(pos), base);
    }
}

std::set<std::string> ReadNames(const std::string &path)
{
    std::ifstream in = OpenInput(path);
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        // Trailing carriage returns and spaces go, so lists saved with other line endings still
        // match.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            names.insert(Lower(line));
    }
    return names;
}

bool SingleWord(const std::string &word)
{
    // WordNet joins the parts of a collocation with "_", so this keeps single words only.
    return word.find('_') == std::string::npos;
}

std::string BuildDefinitions(const TWordNet &wordNet, const std::set<std::string> &names, size_t &defined)
{
    std::map<std::string, TDefinitionRecord> records;
    for (int pos = 0; pos < mydll::kPartOfSpeechCount; ++pos)
        for (const auto &[lemma, offsets] : wordNet.Senses[pos]) {
            // Collocations and listed names get no definition.
            if (!SingleWord(lemma) || names.contains(lemma))
                continue;
            std::vector<TSense> senses;
            // A sense whose synset is missing is skipped, but numbering keeps going, so each
            // number still matches the sense numbers of cntlist.rev.
            for (uint32_t number = 1; number <= offsets.size(); ++number) {
                const auto synset = wordNet.Synsets[pos].find(offsets[number - 1]);
                if (synset == wordNet.Synsets[pos].end())
                    continue;
                const auto count = wordNet.TagCounts.find({lemma, pos, number});
                senses.push_back(
                    {number, count == wordNet.TagCounts.end() ? 0u : count->second, synset->second.Gloss});
            }
            // BestSense chooses at most one sense per part of speech, so a word's record holds at
            // most one definition for each.
            if (const std::optional<TSense> best = BestSense(senses))
                records[lemma].Senses.push_back(
                    {static_cast<TPartOfSpeech>(pos), best->Count, ShortDefinition(best->Gloss)});
        }
    // Counted before the exception forms are added, so `defined` covers only words that have a
    // definition.
    defined = records.size();
    for (const auto &[form, bases] : wordNet.Exceptions)
        if (SingleWord(form) && !names.contains(form))
            for (const auto &base : bases)
                if (SingleWord(base.second))
                    records[form].IrregularBases.push_back(base);
    TKeyedTableBuilder builder;
    for (const auto &[word, record] : records)
        builder.Set(word, DefinitionPayload(record));
    return builder.Build(TDefinitionTable::kMagic);
}

/// Whether some gloss of `word` as a `pos` says it is "not" something (incorrect: not correct).
bool GlossSaysNot(const TWordNet &wordNet, const std::string &word, int pos)
{
    const auto found = wordNet.Senses[pos].find(word);
    if (found == wordNet.Senses[pos].end())
        return false;
    for (const uint32_t offset : found->second) {
        const auto synset = wordNet.Synsets[pos].find(offset);
        // Any sense of `word` in this part of speech will do.
        if (synset != wordNet.Synsets[pos].end() && synset->second.Gloss.starts_with("not "))
            return true;
    }
    return false;
}

std::string BuildFamilies(const TWordNet &wordNet, size_t &families, size_t &members)
{
    TFamilyBuilder builder;
    // A word's counts are summed over every part of speech and sense.
    for (const auto &[key, count] : wordNet.TagCounts)
        builder.AddWord(std::get<0>(key), count);
    // Words that WordNet links by derivation ("+"; "\\" from an adverb to its adjective and from a relational
    // adjective to its noun) or as antonyms ("!"), member to member.
    std::set<std::pair<std::string, std::string>> derived, antonyms;
    for (int pos = 0; pos < mydll::kPartOfSpeechCount; ++pos)
        for (const auto &[offset, synset] : wordNet.Synsets[pos])
            for (const TPointer &pointer : synset.Pointers) {
                if ((pointer.Symbol != "+" && pointer.Symbol != "\\" && pointer.Symbol != "!") ||
                    pointer.Source == 0 || pointer.Source > synset.Words.size())
                    continue;
                // TargetPos is never -1 here, because ReadSynsets keeps only pointers with a known
                // part of speech.
                const auto target = wordNet.Synsets[pointer.TargetPos].find(pointer.Target);
                if (target == wordNet.Synsets[pointer.TargetPos].end() || pointer.TargetWord == 0 ||
                    pointer.TargetWord > target->second.Words.size())
                    continue;
                const std::string &from = synset.Words[pointer.Source - 1];
                const std::string &to = target->second.Words[pointer.TargetWord - 1];
                if (SingleWord(from) && SingleWord(to))
                    (pointer.Symbol == "!" ? antonyms : derived).insert({from, to});
            }
    for (const auto &[from, to] : derived)
        builder.LinkDerived(from, to);
    // A word behind a negative prefix joins its base where WordNet links the two or defines it as "not".
    for (int pos = 0; pos < mydll::kPartOfSpeechCount; ++pos)
        for (const auto &[word, offsets] : wordNet.Senses[pos]) {
            const std::string base(NegativeBase(word));
            if (base.empty() || !SingleWord(word))
                continue;
            // The base only has to exist in some part of speech, whichever it is.
            const bool baseKnown = wordNet.Senses[0].contains(base) || wordNet.Senses[1].contains(base) ||
                wordNet.Senses[2].contains(base) || wordNet.Senses[3].contains(base);
            // Having a base is not enough: a word joins it only through an antonym or derivation
            // pair in either direction, or a gloss of `word` starting with "not ".
            if (baseKnown &&
                (antonyms.contains({word, base}) || antonyms.contains({base, word}) ||
                 derived.contains({word, base}) || derived.contains({base, word}) ||
                 GlossSaysNot(wordNet, word, pos)))
                builder.LinkNegative(word, base);
        }
    const std::map<std::string, std::string> heads = builder.Heads();
    TKeyedTableBuilder table;
    std::set<std::string> headwords;
    // Every member, its headword included, is stored with the head as its payload.
    for (const auto &[word, head] : heads) {
        table.Set(word, head);
        headwords.insert(head);
    }
    // Each headword heads exactly one family, so counting distinct heads counts families.
    families = headwords.size();
    members = heads.size();
    return table.Build(TFamilyTable::kMagic);
}

}  // namespace

int main(int argc, char **argv)
{
    // Exit code 2 marks wrong usage and 1 a failure while reading or building.
    if (argc != 5) {
        std::cerr
            << "usage: ostrelle_make_wordnet_tables WORDNET_DIR NAMES_LIST DEFINITIONS_OUT FAMILIES_OUT\n";
        return 2;
    }
    try {
        const std::string dir = argv[1];
        TWordNet wordNet;
        for (int pos = 0; pos < mydll::kPartOfSpeechCount; ++pos) {
            ReadSynsets(wordNet, dir + "/data." + kPosNames[pos], pos);
            ReadIndex(wordNet, dir + "/index." + kPosNames[pos], pos);
            ReadExceptions(wordNet, dir + "/" + kPosNames[pos] + ".exc", pos);
        }
        ReadTagCounts(wordNet, dir + "/cntlist.rev");
        size_t defined = 0, families = 0, members = 0;
        const std::string definitions = BuildDefinitions(wordNet, ReadNames(argv[2]), defined);
        const std::string familyTable = BuildFamilies(wordNet, families, members);
        // Both tables are built before either file is written.
        WriteFile(argv[3], definitions);
        WriteFile(argv[4], familyTable);
        std::cout << "definitions: " << defined << " words, " << definitions.size()
                  << " bytes; families: " << families << " of " << members << " words, " << familyTable.size()
                  << " bytes\n";
    } catch (const std::exception &e) {
        std::cerr << "ostrelle_make_wordnet_tables: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
