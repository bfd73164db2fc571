// Counting by base form: the words of the data merged across letter case, short words, words
// that are not all letters and contraction fragments left out, proper names picked out, the
// rest added up under the base form that the lemmatiser gives for each, and the groups of the
// two spellings of a word joined.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "WordLists/GradedLists.h"

namespace {

/// The pieces left of the apostrophe when subtitles split "don't", "isn't", "ain't", ...; the
/// ones after it ("s", "t", "ll", "re", "ve", "d", "m") are shorter than three letters anyway.
const std::unordered_set<std::string> kContractionFragments = {
    "ain", "aren",   "couldn", "didn",  "doesn", "don",     "hadn", "hasn",  "haven",
    "isn", "mightn", "mustn",  "needn", "shan",  "shouldn", "wasn", "weren", "wouldn",
};

/// The marking never looks up a word shorter than three letters; and the bands hold words only.
bool IsMarkableWord(const std::string &lower)
{
    return lower.size() >= 3 &&
        std::all_of(lower.begin(), lower.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string LowerAscii(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

/// All spellings of one word, merged across letter case.
struct TMergedWord {
    int64_t Count = 0;
    int64_t Capitalised = 0;  // the count of the spellings that begin with a capital
    std::string Spelling;     // the most frequent spelling
    int64_t SpellingCount = -1;
    std::string Lemma;
};

/// Most frequent first; equal counts in byte order of the text, so the result is deterministic.
void SortByCount(std::vector<std::pair<std::string, int64_t>> &items)
{
    std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
}

/// A word whose capitalised spellings make up nine tenths of its count is a name unless the
/// dictionary knows it in lower case: only in lower case (a word at the start of sentences:
/// "What", "Okay"), or in both cases with lower-case forms of it in the data that make up at
/// least a hundredth of its count ("Bill": "bills", "billed").
bool IsName(const std::string &lower, const TMergedWord &word, const TDictionary &dictionary,
            const std::unordered_map<std::string, int64_t> &lowerCaseFormCounts)
{
    if (word.Capitalised * 10 < word.Count * 9)
        return false;
    if (!dictionary.Common.contains(lower))
        return true;
    if (!dictionary.Proper.contains(lower))
        return false;
    const auto forms = lowerCaseFormCounts.find(lower);
    return forms == lowerCaseFormCounts.end() || forms->second * 100 < word.Count;
}

using TFormCounts = std::vector<std::pair<std::string, int64_t>>;

/// The lemma groups joined by spelling variants: each set of groups that pairs join becomes the
/// group of its most frequent lemma, at that lemma's count, with the forms of all of them and
/// every spelling of the pairs that is no name (those the data lacks at count 0). `lemmaOf` gives
/// a word's lemma.
void JoinSpellingVariants(std::map<std::string, TFormCounts> &formsByLemma,
                          std::map<std::string, int64_t> &totals, const TSpellingVariants &variants,
                          const std::unordered_set<std::string> &names,
                          const std::function<std::string(const std::string &)> &lemmaOf)
{
    std::map<std::string, std::string> parent;
    const std::function<std::string(const std::string &)> root = [&](const std::string &lemma) {
        const auto up = parent.find(lemma);
        return up == parent.end() || up->second == lemma ? lemma : root(up->second);
    };
    std::map<std::string, std::vector<std::string>> spellings;  // by a lemma of the set
    for (const auto &[first, second] : variants) {
        const std::string one = LowerAscii(first), other = LowerAscii(second);
        if (!IsMarkableWord(one) || !IsMarkableWord(other) || names.contains(one) || names.contains(other))
            continue;
        const std::string lemmaOne = lemmaOf(one), lemmaOther = lemmaOf(other);
        const bool haveOne = formsByLemma.contains(lemmaOne), haveOther = formsByLemma.contains(lemmaOther);
        if (!haveOne && !haveOther)
            continue;
        const std::string &held = haveOne ? lemmaOne : lemmaOther;
        if (haveOne && haveOther) {
            const std::string a = root(lemmaOne), b = root(lemmaOther);
            if (a != b)
                parent[std::max(a, b)] = std::min(a, b);
        }
        spellings[held].push_back(one);
        spellings[held].push_back(other);
    }
    // The members of every set, by its root.
    std::map<std::string, std::vector<std::string>> sets;
    for (const auto &[lemma, up] : parent)
        sets[root(lemma)].push_back(lemma);
    for (const auto &[lemma, words] : spellings)
        sets[root(lemma)];
    for (auto &[rootLemma, members] : sets) {
        members.push_back(rootLemma);
        std::sort(members.begin(), members.end());
        members.erase(std::unique(members.begin(), members.end()), members.end());
        std::string kept = members.front();
        for (const std::string &lemma : members)
            if (totals[lemma] > totals[kept])
                kept = lemma;
        TFormCounts &forms = formsByLemma[kept];
        for (const std::string &lemma : members) {
            if (lemma != kept) {
                forms.insert(forms.end(), formsByLemma[lemma].begin(), formsByLemma[lemma].end());
                forms.emplace_back(lemma, 0);  // the lemma itself, when the data has only its forms
                formsByLemma.erase(lemma);
                totals.erase(lemma);
            }
            for (const std::string &spelling : spellings[lemma])
                forms.emplace_back(spelling, 0);
        }
        // One entry per form, at its largest count.
        std::sort(forms.begin(), forms.end(), [](const auto &a, const auto &b) {
            return a.first != b.first ? a.first < b.first : a.second > b.second;
        });
        forms.erase(std::unique(forms.begin(), forms.end(),
                                [](const auto &a, const auto &b) { return a.first == b.first; }),
                    forms.end());
    }
}

}  // namespace

bool IsContractionFragment(const std::string &word)
{
    return kContractionFragments.contains(word);
}

TGradedLists BuildGradedLists(const std::vector<TWordCount> &counts, const TDictionary &dictionary,
                              const TBaseFormOf &baseFormOf,
                              const std::unordered_set<std::string> &capitalisedVocabulary,
                              const TSpellingVariants &variants)
{
    std::map<std::string, TMergedWord> words;  // ordered, so every later pass is deterministic
    for (const TWordCount &entry : counts) {
        const std::string lower = LowerAscii(entry.Word);
        if (!IsMarkableWord(lower) || IsContractionFragment(lower))
            continue;
        TMergedWord &word = words[lower];
        word.Count += entry.Count;
        if (entry.Word[0] >= 'A' && entry.Word[0] <= 'Z')
            word.Capitalised += entry.Count;
        if (entry.Count > word.SpellingCount) {
            word.Spelling = entry.Word;
            word.SpellingCount = entry.Count;
        }
    }

    // The counts of the lower-case forms of every base form, other than the base form itself.
    std::unordered_map<std::string, int64_t> lowerCaseFormCounts;
    for (auto &[lower, word] : words) {
        word.Lemma = baseFormOf(lower);
        if (word.Capitalised * 2 < word.Count && word.Lemma != lower)
            lowerCaseFormCounts[word.Lemma] += word.Count;
    }

    // A spelling variant that the data has less often than its other spelling is that word ("Grey"
    // beside "gray"), not a name ("Bannister" beside "banister" stays one).
    std::unordered_set<std::string> notNames = capitalisedVocabulary;
    const auto countOf = [&words](const std::string &lower) {
        const auto word = words.find(lower);
        return word == words.end() ? int64_t{0} : word->second.Count;
    };
    for (const auto &[first, second] : variants) {
        const std::string one = LowerAscii(first), other = LowerAscii(second);
        if (countOf(one) <= countOf(other))
            notNames.insert(one);
        if (countOf(other) <= countOf(one))
            notNames.insert(other);
    }

    std::vector<std::pair<std::string, int64_t>> names;
    std::unordered_set<std::string> nameKeys;
    for (const auto &[lower, word] : words)
        if (!notNames.contains(lower) && IsName(lower, word, dictionary, lowerCaseFormCounts)) {
            names.emplace_back(word.Spelling, word.Count);
            nameKeys.insert(lower);
        }

    std::map<std::string, TFormCounts> formsByLemma;
    for (const auto &[lower, word] : words) {
        if (nameKeys.contains(lower) || word.Lemma.empty() || nameKeys.contains(word.Lemma) ||
            IsContractionFragment(word.Lemma))
            continue;
        formsByLemma[word.Lemma].emplace_back(lower, word.Count);
    }
    std::map<std::string, int64_t> totals;
    for (const auto &[lemma, forms] : formsByLemma)
        for (const auto &form : forms)
            totals[lemma] += form.second;
    JoinSpellingVariants(formsByLemma, totals, variants, nameKeys, [&](const std::string &lower) {
        const auto word = words.find(lower);
        return word != words.end() ? word->second.Lemma : baseFormOf(lower);
    });

    TFormCounts lemmaOrder(totals.begin(), totals.end());
    SortByCount(lemmaOrder);
    SortByCount(names);

    TGradedLists lists;
    for (const auto &[lemma, total] : lemmaOrder) {
        auto forms = formsByLemma[lemma];
        SortByCount(forms);
        TLemmaGroup group{lemma, total, {}};
        for (const auto &form : forms)
            if (form.first != lemma)
                group.Forms.push_back(form.first);
        lists.Lemmas.push_back(std::move(group));
    }
    for (const auto &name : names)
        lists.Names.push_back(name.first);
    return lists;
}

std::string BandText(const TGradedLists &lists, size_t lemmaCount)
{
    if (lemmaCount > lists.Lemmas.size())
        throw EBandTooLarge("the data holds " + std::to_string(lists.Lemmas.size()) + " lemmas, not " +
                            std::to_string(lemmaCount));
    std::string text;
    for (size_t i = 0; i < lemmaCount; ++i) {
        text += lists.Lemmas[i].Lemma + '\n';
        for (const std::string &form : lists.Lemmas[i].Forms)
            text += form + '\n';
    }
    return text;
}

std::string NamesText(const TGradedLists &lists)
{
    std::string text;
    for (const std::string &name : lists.Names)
        text += name + '\n';
    return text;
}
