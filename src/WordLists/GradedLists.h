// Graded base word lists from word counts: forms reduced to their base form by the lemmatiser,
// counts added up per base form, contraction fragments, short words and proper names left out,
// the two spellings of a word (colour, color) in one band.
// Used by the generator gen/MakeWordLists.cpp; tested by tests/WordLists/GradedListsTest.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

/// One word of the frequency data as it is spelled there, with its count.
struct TWordCount {
    std::string Word;
    int64_t Count = 0;
};

/// A base form with the added counts of its forms and its attested forms other than itself.
struct TLemmaGroup {
    std::string Lemma;
    int64_t Count = 0;
    std::vector<std::string> Forms;  // most frequent first
};

/// Lemmas most frequent first, and the proper names most frequent first (spelled as in the data).
struct TGradedLists {
    std::vector<TLemmaGroup> Lemmas;
    std::vector<std::string> Names;
};

/// The spellings of a word list such as /usr/share/dict/words, keyed by their lower-case form.
struct TDictionary {
    std::unordered_set<std::string> Common;  // spelled in lower case
    std::unordered_set<std::string> Proper;  // spelled with a capital
};

/// Pairs of spellings of one word ("colour", "color"), as the variant data gives them.
using TSpellingVariants = std::vector<std::pair<std::string, std::string>>;

/// Gives the base form of a lower-case word (the lemmatiser).
using TBaseFormOf = std::function<std::string(const std::string &)>;

/// The frequency data is not an array of {"word": ..., "count": ...} objects, or the spelling
/// variants not an object of strings.
class EWordCountFormat : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A band asks for more lemmas than the data holds.
class EBandTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The entries of a JSON array of {"word": "...", "count": N} objects, in their order.
std::vector<TWordCount> ReadWordCounts(const std::string &json);

/// The pairs of a JSON object {"colour": "color", ...}, in their order.
TSpellingVariants ReadSpellingVariants(const std::string &json);

/// The capitalised one-word entries, in lower case, that WordNet's data files (the text of
/// data.adj and data.noun) have as adjectives ("French", "American", "Victorian") or as nouns of
/// time ("Friday", "August", "Christmas"): words written with a capital that are not names.
std::unordered_set<std::string> ReadCapitalisedVocabulary(const std::string &adjectives,
                                                          const std::string &nouns);

/// The words of a one-word-per-line list; entries with an apostrophe are left out.
TDictionary ReadDictionary(const std::string &text);

/// True for the pieces that tokenisation splits from contractions ("don" of "don't", ...).
bool IsContractionFragment(const std::string &word);

/// Groups the counted words by base form and picks out the proper names; a word of
/// `capitalisedVocabulary` (lower case) is never a name, nor a spelling of `variants` that the
/// data has no more often than its other spelling. The groups of the two spellings of a pair of
/// `variants` (neither a name) become one, at the count of the more frequent, holding both
/// spellings whether the data has them or not.
TGradedLists BuildGradedLists(const std::vector<TWordCount> &counts, const TDictionary &dictionary,
                              const TBaseFormOf &baseFormOf,
                              const std::unordered_set<std::string> &capitalisedVocabulary = {},
                              const TSpellingVariants &variants = {});

/// The first `lemmaCount` lemmas, each followed by its forms, one per line (LF).
std::string BandText(const TGradedLists &lists, size_t lemmaCount);

/// The proper names, one per line (LF).
std::string NamesText(const TGradedLists &lists);
