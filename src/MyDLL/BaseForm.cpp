// Detachment rules per part of speech and the choice among their candidates.
// Tested by mydll_baseform_test.cpp and the gold set in mydll_gold_test.cpp.
#include "MyDLL/BaseForm.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace mydll {

namespace {

// A word ending in Suffix may have the base form that ends in Ending instead.
struct TRule {
    std::string_view Suffix;
    std::string_view Ending;
};

constexpr TRule kNounRules[] = {{"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                                {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr TRule kVerbRules[] = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
// The e-restoring forms come first, as for verbs: cuter is cute before cut.
constexpr TRule kAdjectiveRules[] = {{"er", "e"}, {"est", "e"}, {"er", ""}, {"est", ""}};

// Endings after which a doubled final consonant of the stem is undone (stopped, running, bigger).
constexpr std::string_view kVerbDoubling[] = {"ed", "ing"};
constexpr std::string_view kAdjectiveDoubling[] = {"er", "est"};

struct TRuleSet {
    TPartOfSpeech Pos;
    const TRule *Rules;
    int RuleCount;
    const std::string_view *Doubling;
    int DoublingCount;
};

constexpr TRuleSet kRuleSets[] = {
    {TPartOfSpeech::Noun, kNounRules, static_cast<int>(std::size(kNounRules)), nullptr, 0},
    {TPartOfSpeech::Verb, kVerbRules, static_cast<int>(std::size(kVerbRules)), kVerbDoubling,
     static_cast<int>(std::size(kVerbDoubling))},
    {TPartOfSpeech::Adjective, kAdjectiveRules, static_cast<int>(std::size(kAdjectiveRules)),
     kAdjectiveDoubling, static_cast<int>(std::size(kAdjectiveDoubling))},
};

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsConsonant(char c)
{
    return c >= 'a' && c <= 'z' && std::strchr("aeiou", c) == nullptr;
}

// The best rule-made candidate so far: fewest letters detached from the word's end first
// (nodes: node before nod), then part-of-speech order, then rule order (hoping: hope before hop).
class TBestCandidate {
public:
    TBestCandidate(const TBaseFormTable &table, std::string_view word) : FTable(table), FWord(word) { }

    // Weighs `candidate`, made by detaching `detached` letters, as a base form of part of speech `pos`;
    // it counts only if it is a lemma of `pos`.
    void Consider(std::string_view candidate, std::size_t detached, TPartOfSpeech pos, int rank)
    {
        if (candidate.empty() || candidate == FWord)
            return;
        const auto entry = FTable.Find(candidate);
        if (!entry || (entry->LemmaMask & LemmaBit(pos)) == 0)
            return;
        const int change = static_cast<int>(detached);
        if (!FBase.empty() && (change > FChange || (change == FChange && rank >= FRank)))
            return;
        FBase = entry->Word;
        FTagCount = entry->TagCount;
        FChange = change;
        FRank = rank;
    }
    std::string_view Base() const { return FBase; }
    std::uint16_t TagCount() const { return FTagCount; }

private:
    const TBaseFormTable &FTable;
    std::string_view FWord;
    std::string_view FBase;
    int FChange = 0;
    int FRank = 0;
    std::uint16_t FTagCount = 0;
};

std::uint16_t TagCountOf(const TBaseFormTable &table, std::string_view word)
{
    const auto entry = table.Find(word);
    return entry ? entry->TagCount : 0;
}

void ApplyRules(const TRuleSet &set, std::string_view word, TBestCandidate &best)
{
    char buffer[kMaxWordLength];
    const int rankBase = static_cast<int>(set.Pos) * 32;
    for (int i = 0; i < set.RuleCount; ++i) {
        const TRule &rule = set.Rules[i];
        if (!EndsWith(word, rule.Suffix))
            continue;
        const std::size_t stem = word.size() - rule.Suffix.size();
        std::memcpy(buffer, word.data(), stem);
        std::memcpy(buffer + stem, rule.Ending.data(), rule.Ending.size());
        best.Consider(std::string_view(buffer, stem + rule.Ending.size()), rule.Suffix.size(), set.Pos,
                      rankBase + i);
    }
    for (int i = 0; i < set.DoublingCount; ++i) {
        if (!EndsWith(word, set.Doubling[i]))
            continue;
        const std::string_view stem = word.substr(0, word.size() - set.Doubling[i].size());
        const std::size_t n = stem.size();
        if (n >= 3 && stem[n - 1] == stem[n - 2] && IsConsonant(stem[n - 1]))
            best.Consider(stem.substr(0, n - 1), set.Doubling[i].size() + 1, set.Pos,
                          rankBase + set.RuleCount + i);
    }
}

}  // namespace

std::string_view FindBaseForm(const TBaseFormTable &table, std::string_view word)
{
    if (word.empty() || word.size() > kMaxWordLength)
        return word;
    const auto entry = table.Find(word);
    // Irregular forms of nouns, verbs and adjectives come first, in that order. Where the same exception
    // list names the word itself as a base form too, a word tagged at least as often keeps its own form
    // (offer: offer, not off; feed: feed, not fee).
    if (entry)
        for (TPartOfSpeech pos : {TPartOfSpeech::Noun, TPartOfSpeech::Verb, TPartOfSpeech::Adjective})
            if (const auto base = entry->Irregular[static_cast<int>(pos)]; !base.empty()) {
                if ((entry->ListsItselfMask & LemmaBit(pos)) != 0 &&
                    entry->TagCount >= TagCountOf(table, base))
                    return word;
                return base;
            }
    TBestCandidate best(table, word);
    for (const TRuleSet &set : kRuleSets) {
        // Nouns ending in "ss" (glass, boss) and very short words take no noun rule.
        if (set.Pos == TPartOfSpeech::Noun && (EndsWith(word, "ss") || word.size() <= 2))
            continue;
        ApplyRules(set, word, best);
    }
    // A word that is a lemma itself and tagged at least as often as the rule-made base keeps its own
    // form (number, not numb; physics, not physic), while a rarer one gives way (works: work).
    if (!best.Base().empty()) {
        if (entry && entry->LemmaMask != 0 && entry->TagCount >= best.TagCount())
            return word;
        return best.Base();
    }
    // The few irregular adverbs (deeper: deeply) are comparatives of adjectives too, whose base the
    // rules found above; the adverb's base serves only when nothing else does.
    if (entry && !entry->Irregular[static_cast<int>(TPartOfSpeech::Adverb)].empty())
        return entry->Irregular[static_cast<int>(TPartOfSpeech::Adverb)];
    return word;
}

}  // namespace mydll
