// Chooses one base form for a word: irregular forms first, then WordNet's detachment rules plus the
// undoing of a doubled final consonant (the candidate that detaches least winning, unless the word is a lemma
// tagged at least as often), then adverb irregulars.
#ifndef MYDLL_BASEFORM_H
#define MYDLL_BASEFORM_H

#include "MyDLL/BaseFormTable.h"

#include <cstdint>
#include <string_view>

namespace mydll {

// The base form of `word`: a view into `table`, or `word` itself when no other base form is known.
// Never allocates.
std::string_view FindBaseForm(const TBaseFormTable &table, std::string_view word);

// LemmaBit(pos) set for every part of speech whose detachment rules (or the undoing of a doubled
// consonant) turn `word` into `base`: a form that only verb rules reach (howled: howl) is a verb's.
// Exception lists are not asked; no table is needed.
std::uint8_t PartsOfSpeechReaching(std::string_view word, std::string_view base);

}  // namespace mydll

#endif
