// Counting by base form: the words of the data merged across letter case, short words, words
// that are not all letters and contraction fragments left out, proper names picked out, and
// the rest added up under the base form that the lemmatiser gives for each.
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

}  // namespace

bool IsContractionFragment(const std::string &word)
{
    return kContractionFragments.contains(word);
}

TGradedLists BuildGradedLists(const std::vector<TWordCount> &counts, const TDictionary &dictionary,
                              const TBaseFormOf &baseFormOf)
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

    std::vector<std::pair<std::string, int64_t>> names;
    std::unordered_set<std::string> nameKeys;
    for (const auto &[lower, word] : words)
        if (IsName(lower, word, dictionary, lowerCaseFormCounts)) {
            names.emplace_back(word.Spelling, word.Count);
            nameKeys.insert(lower);
        }

    std::map<std::string, std::vector<std::pair<std::string, int64_t>>> formsByLemma;
    for (const auto &[lower, word] : words) {
        if (nameKeys.contains(lower) || word.Lemma.empty() || nameKeys.contains(word.Lemma) ||
            IsContractionFragment(word.Lemma))
            continue;
        formsByLemma[word.Lemma].emplace_back(lower, word.Count);
    }

    std::vector<std::pair<std::string, int64_t>> lemmaOrder;
    for (const auto &[lemma, forms] : formsByLemma) {
        int64_t total = 0;
        for (const auto &form : forms)
            total += form.second;
        lemmaOrder.emplace_back(lemma, total);
    }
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
