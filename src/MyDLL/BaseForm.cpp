// Detachment rules per part of speech and the choice among the base forms that WordNet's evidence allows.
// Tested by mydll_baseform_test.cpp and the gold sets in mydll_gold_test.cpp.
#include "MyDLL/BaseForm.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

namespace mydll {

namespace {

// What a rule asks of the stem that is left when its suffix is detached.
enum class TStemCheck : std::uint8_t {
    None,
    NotSs,           // nothing is detached from a word in ss (glass, boss, pass)
    TakesEs,         // -es after a plain stem only after s, x, z, ch, sh and o (kisses, goes; not james)
    WouldNotDouble,  // a stem that would have doubled its last consonant is no base (robed: not rob)
};

// A word ending in Suffix may have the base form that ends in Ending instead.
struct TRule {
    std::string_view Suffix;
    std::string_view Ending;
    TStemCheck Check = TStemCheck::None;
    bool Participle = false;  // the rule detaches -ed or -ing
};

constexpr TRule kNounRules[] = {{"s", "", TStemCheck::NotSs},
                                {"ses", "s"},
                                {"xes", "x"},
                                {"zes", "z"},
                                {"ches", "ch"},
                                {"shes", "sh"},
                                {"men", "man"},
                                {"ies", "y"},
                                {"ves", "f"},
                                {"ves", "fe"}};
constexpr TRule kVerbRules[] = {{"s", "", TStemCheck::NotSs},
                                {"ies", "y"},
                                {"es", "e"},
                                {"es", "", TStemCheck::TakesEs},
                                {"ed", "e", TStemCheck::None, true},
                                {"ed", "", TStemCheck::WouldNotDouble, true},
                                {"ied", "y", TStemCheck::None, true},
                                {"ing", "e", TStemCheck::None, true},
                                {"ing", "", TStemCheck::WouldNotDouble, true}};
// The e-restoring forms come first, as for verbs: cuter is cute before cut.
constexpr TRule kAdjectiveRules[] = {{"er", "e"},
                                     {"est", "e"},
                                     {"er", "", TStemCheck::WouldNotDouble},
                                     {"est", "", TStemCheck::WouldNotDouble},
                                     {"ier", "y"},
                                     {"iest", "y"}};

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

// A word that is a lemma itself keeps its own form when it is used more than this many times as often as
// the rule-made base (counted one more, so that a base never tagged still weighs): physics against physic
// (10 : 0), evening against the verb even (38 : 0) stay; archives (1 : 0), brakes (4 : 2) give way.
constexpr std::uint32_t kOwnStandingFactor = 8;

// A name weighs at least this much against a rule-made base: Wales stays unless wale is in use.
constexpr std::uint32_t kNameStanding = kOwnStandingFactor + 1;

// The parts of speech whose rules an exception list naming the word as its own base rules out.
constexpr std::uint8_t kNounVerbAdjective =
    LemmaBit(TPartOfSpeech::Noun) | LemmaBit(TPartOfSpeech::Verb) | LemmaBit(TPartOfSpeech::Adjective);

// Compares from the last byte, which tells most endings apart at once; suffixes are a few bytes long.
bool EndsWith(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    const char *end = text.data() + text.size();
    for (std::size_t i = 1; i <= suffix.size(); ++i)
        if (end[-static_cast<std::ptrdiff_t>(i)] != suffix[suffix.size() - i])
            return false;
    return true;
}

bool IsVowel(char c)
{
    return std::strchr("aeiou", c) != nullptr;
}

bool IsConsonant(char c)
{
    return c >= 'a' && c <= 'z' && !IsVowel(c);
}

// A stem of one syllable ending in one vowel and one consonant doubles that consonant before -ed, -ing,
// -er and -est (rob: robbed), so "robed" is no form of rob and "cuter" none of cut.
bool WouldDouble(std::string_view stem)
{
    const std::size_t n = stem.size();
    if (n < 2 || !IsConsonant(stem[n - 1]) || std::strchr("wxy", stem[n - 1]) != nullptr ||
        !IsVowel(stem[n - 2]))
        return false;
    if (n >= 3 && IsVowel(stem[n - 3]))
        return false;
    for (std::size_t i = 0; i + 2 < n; ++i)
        if (IsVowel(stem[i]))
            return false;
    return true;
}

// The -es after a plain stem belongs to stems in s, x, z, ch, sh and o (kisses, goes); elsewhere the e is
// the stem's own (james is no form of jam).
bool TakesEs(std::string_view stem)
{
    return EndsWith(stem, "s") || EndsWith(stem, "x") || EndsWith(stem, "z") || EndsWith(stem, "ch") ||
        EndsWith(stem, "sh") || EndsWith(stem, "o");
}

// A base form made by a rule, with what the choice weighs.
struct TCandidate {
    std::string_view Base;
    std::uint32_t Use = 0;  // the base's tag count as the part of speech of the rule
    int Detached = 0;
    int Rank = 0;
    TPartOfSpeech Pos = TPartOfSpeech::Noun;
    bool Participle = false;  // made by detaching -ed or -ing
};

// The best rule-made candidate so far: a base in use before one never used (lenses: lens before lense),
// then the fewest letters detached (putted: putt before put), then part-of-speech and rule order
// (singed: singe before sing).
class TBestCandidate {
public:
    TBestCandidate(const TBaseFormTable &table, std::string_view word, bool wordIsLemma, bool noComparative)
        : FTable(table), FWord(word), FWordIsLemma(wordIsLemma), FNoComparative(noComparative)
    {
    }

    // Weighs `candidate`, made by detaching `detached` letters, as a base form of part of speech `pos`;
    // it counts only if it is a lemma of `pos`. Against a word that is a lemma itself, a name and an
    // adjective without degrees are no bases (omen is no plural of Oman, owner no comparative of own), nor
    // is any adjective where the word reads as no comparative.
    void Consider(std::string_view candidate, int detached, TPartOfSpeech pos, int rank, TPartOfSpeech skip,
                  bool participle)
    {
        if (candidate.empty() || candidate == FWord || pos == skip)
            return;
        const auto entry = FTable.Find(candidate);
        if (!entry || (entry->LemmaMask & LemmaBit(pos)) == 0)
            return;
        if (FWordIsLemma &&
            (entry->Has(kName) ||
             (pos == TPartOfSpeech::Adjective && (FNoComparative || !entry->Has(kGradable)))))
            return;
        const TCandidate next{entry->Word, entry->TagCount(pos), detached, rank, pos, participle};
        if (!FBest.Base.empty() && !Better(next, FBest))
            return;
        FBest = next;
    }
    const TCandidate &Best() const { return FBest; }

private:
    static bool Better(const TCandidate &a, const TCandidate &b)
    {
        if ((a.Use > 0) != (b.Use > 0))
            return a.Use > 0;
        if (a.Detached != b.Detached)
            return a.Detached < b.Detached;
        return a.Rank < b.Rank;
    }

    const TBaseFormTable &FTable;
    std::string_view FWord;
    bool FWordIsLemma;
    bool FNoComparative;
    TCandidate FBest;
};

std::uint32_t TotalTagCountOf(const TBaseFormTable &table, std::string_view word)
{
    const auto entry = table.Find(word);
    return entry ? entry->TotalTagCount() : 0;
}

void ApplyRules(const TRuleSet &set, std::string_view word, TBestCandidate &best, TPartOfSpeech skip)
{
    char buffer[kMaxWordLength];
    const int rankBase = static_cast<int>(set.Pos) * 32;
    // Most rules end in another letter than the word: their last letters alone rule them out.
    const char last = word.back();
    for (int i = 0; i < set.RuleCount; ++i) {
        const TRule &rule = set.Rules[i];
        if (rule.Suffix.back() != last || !EndsWith(word, rule.Suffix))
            continue;
        const std::size_t stem = word.size() - rule.Suffix.size();
        const std::string_view stemText = word.substr(0, stem);
        if ((rule.Check == TStemCheck::NotSs && EndsWith(word, "ss")) ||
            (rule.Check == TStemCheck::TakesEs && !TakesEs(stemText)) ||
            (rule.Check == TStemCheck::WouldNotDouble && WouldDouble(stemText)))
            continue;
        std::memcpy(buffer, word.data(), stem);
        std::memcpy(buffer + stem, rule.Ending.data(), rule.Ending.size());
        const std::string_view candidate(buffer, stem + rule.Ending.size());
        best.Consider(candidate, static_cast<int>(rule.Suffix.size()), set.Pos, rankBase + i, skip,
                      rule.Participle);
    }
    for (int i = 0; i < set.DoublingCount; ++i) {
        if (set.Doubling[i].back() != last || !EndsWith(word, set.Doubling[i]))
            continue;
        const std::string_view stem = word.substr(0, word.size() - set.Doubling[i].size());
        const std::size_t n = stem.size();
        if (n >= 3 && stem[n - 1] == stem[n - 2] && IsConsonant(stem[n - 1]))
            best.Consider(stem.substr(0, n - 1), static_cast<int>(set.Doubling[i].size()) + 1, set.Pos,
                          rankBase + set.RuleCount + i, skip, set.Pos == TPartOfSpeech::Verb);
    }
}

// The best rule-made base of `word` from every part of speech but `skip`.
TCandidate BestRuleBase(const TBaseFormTable &table, std::string_view word,
                        const std::optional<TTableEntry> &entry, TPartOfSpeech skip = TPartOfSpeech::Adverb)
{
    // A name is no comparative (Easter), nor is a noun in -er in use that names one who does something
    // (cleaner: the noun, used, though clean has degrees).
    const bool noComparative =
        entry && (entry->Has(kName) || (entry->Has(kAgentNoun) && entry->TagCount(TPartOfSpeech::Noun) > 0));
    TBestCandidate best(table, word, entry && entry->LemmaMask != 0, noComparative);
    if (word.size() > 2)
        for (const TRuleSet &set : kRuleSets)
            ApplyRules(set, word, best, skip);
    return best.Best();
}

// A compound whose last part is an irregular noun form has the compound of that part's base
// (grandchildren: grandchild, dormice: dormouse), if WordNet knows it. The rules already cover the
// compounds of -men and -ves; the other irregular plurals that end compounds end as these do.
constexpr std::string_view kCompoundTails[] = {"ren", "eet", "eeth", "ice", "ese", "xen"};

std::string_view CompoundBase(const TBaseFormTable &table, std::string_view word, char *buffer)
{
    bool tail = false;
    for (std::string_view ending : kCompoundTails)
        tail = tail || EndsWith(word, ending);
    if (!tail)
        return {};
    constexpr std::size_t kShortestPart = 2;
    for (std::size_t split = kShortestPart; split + kShortestPart < word.size(); ++split) {
        const auto tail = table.Find(word.substr(split));
        if (!tail)
            continue;
        const std::string_view base = tail->Irregular[static_cast<int>(TPartOfSpeech::Noun)];
        if (base.empty() || split + base.size() > kMaxWordLength)
            continue;
        std::memcpy(buffer, word.data(), split);
        std::memcpy(buffer + split, base.data(), base.size());
        const auto whole = table.Find(std::string_view(buffer, split + base.size()));
        if (whole && (whole->LemmaMask & LemmaBit(TPartOfSpeech::Noun)) != 0)
            return whole->Word;
    }
    return {};
}

// A compound that WordNet lacks, whose last part is a regular plural of a noun in use (keywords: key and
// words, toolboxes: tool and boxes), has that noun's singular as its last part (keyword). The first part
// must be a word of WordNet's that is no name, and the last part at least four letters long, so that
// names and short endings do not pass for compounds.
std::string_view RegularCompoundBase(const TBaseFormTable &table, std::string_view word)
{
    constexpr std::size_t kShortestFirstPart = 3;
    constexpr std::size_t kShortestLastPart = 4;
    if (!EndsWith(word, "s") || EndsWith(word, "ss"))
        return {};
    for (std::size_t split = kShortestFirstPart; split + kShortestLastPart <= word.size(); ++split) {
        const auto first = table.Find(word.substr(0, split));
        if (!first || first->LemmaMask == 0 || first->Has(kName))
            continue;
        const std::string_view last = word.substr(split);
        const auto lastEntry = table.Find(last);
        const TCandidate base = BestRuleBase(table, last, lastEntry);
        // Only bases that the last part begins with (words: word, boxes: box), so the compound's base is
        // a beginning of the word itself.
        if (base.Pos == TPartOfSpeech::Noun && base.Use > 0 && base.Base.size() >= kShortestFirstPart &&
            last.substr(0, base.Base.size()) == base.Base)
            return word.substr(0, split + base.Base.size());
    }
    return {};
}

// Whether a rule of `set` or its undoing of a doubled consonant turns `word` into `base`.
bool RulesReach(const TRuleSet &set, std::string_view word, std::string_view base)
{
    for (int i = 0; i < set.RuleCount; ++i) {
        const TRule &rule = set.Rules[i];
        if (!EndsWith(word, rule.Suffix))
            continue;
        const std::string_view stem = word.substr(0, word.size() - rule.Suffix.size());
        if ((rule.Check == TStemCheck::NotSs && EndsWith(word, "ss")) ||
            (rule.Check == TStemCheck::TakesEs && !TakesEs(stem)) ||
            (rule.Check == TStemCheck::WouldNotDouble && WouldDouble(stem)))
            continue;
        if (base.size() == stem.size() + rule.Ending.size() && base.substr(0, stem.size()) == stem &&
            base.substr(stem.size()) == rule.Ending)
            return true;
    }
    for (int i = 0; i < set.DoublingCount; ++i) {
        if (!EndsWith(word, set.Doubling[i]))
            continue;
        const std::string_view stem = word.substr(0, word.size() - set.Doubling[i].size());
        const std::size_t n = stem.size();
        if (n >= 3 && stem[n - 1] == stem[n - 2] && IsConsonant(stem[n - 1]) && base == stem.substr(0, n - 1))
            return true;
    }
    return false;
}

}  // namespace

std::uint8_t PartsOfSpeechReaching(std::string_view word, std::string_view base)
{
    std::uint8_t mask = 0;
    if (word.size() <= 2 || base.empty() || base == word)
        return mask;
    for (const TRuleSet &set : kRuleSets)
        if (RulesReach(set, word, base))
            mask |= LemmaBit(set.Pos);
    return mask;
}

std::string_view FindBaseForm(const TBaseFormTable &table, std::string_view word)
{
    if (word.empty() || word.size() > kMaxWordLength)
        return word;
    const auto entry = table.Find(word);
    if (entry) {
        if (entry->Has(kFunctionWord))
            return word;
        // Irregular forms of nouns, verbs and adjectives come first, in that order. Where the same exception
        // list names the word itself as a base form too, a word used at least as often keeps its own form
        // (offer: offer, not off). An irregular base that is never used gives way to a used rule-made base
        // of another part of speech (imagines: imagine, not imago).
        for (TPartOfSpeech pos : {TPartOfSpeech::Noun, TPartOfSpeech::Verb, TPartOfSpeech::Adjective})
            if (const auto base = entry->Irregular[static_cast<int>(pos)]; !base.empty()) {
                const std::uint32_t baseUse = TotalTagCountOf(table, base);
                if ((entry->ListsItselfMask & LemmaBit(pos)) != 0 && entry->TotalTagCount() >= baseUse)
                    return word;
                if (baseUse == 0)
                    if (const TCandidate rule = BestRuleBase(table, word, entry, pos); rule.Use > 0)
                        return rule.Base;
                return base;
            }
        // An exception list that names the word as its own only base keeps it from every rule (bed, seed).
        if ((entry->ListsItselfMask & kNounVerbAdjective) != 0)
            return word;
    }
    const bool isLemma = entry && entry->LemmaMask != 0;
    const TCandidate best = BestRuleBase(table, word, entry);
    if (!best.Base.empty()) {
        // A word that is a lemma itself is weighed against the base: it stays when it is used many times
        // as often (number, not numb; physics, not physic), and a name stays against an unused base. An
        // adjective in -ed or -ing is the verb's participle (detailed, impending), so only its other parts
        // of speech weigh against the verb (evening, the noun, stays).
        if (isLemma) {
            std::uint32_t own = entry->TotalTagCount();
            if (best.Participle)
                own -= entry->TagCount(TPartOfSpeech::Adjective);
            if (entry->Has(kName) && own < kNameStanding)
                own = kNameStanding;
            if (own > kOwnStandingFactor * (best.Use + 1))
                return word;
        }
        return best.Base;
    }
    // Compounds are looked for only in words that WordNet does not know as lemmas (police is no compound of
    // lice, nor athletics one of ethics).
    if (!isLemma) {
        char buffer[kMaxWordLength];
        if (const std::string_view compound = CompoundBase(table, word, buffer); !compound.empty())
            return compound;
        if (!entry)
            if (const std::string_view compound = RegularCompoundBase(table, word); !compound.empty())
                return compound;
    }
    // The few irregular adverbs (deeper: deeply) are comparatives of adjectives too, whose base the
    // rules found above; the adverb's base serves only when nothing else does.
    if (entry && !entry->Irregular[static_cast<int>(TPartOfSpeech::Adverb)].empty())
        return entry->Irregular[static_cast<int>(TPartOfSpeech::Adverb)];
    return word;
}

}  // namespace mydll
