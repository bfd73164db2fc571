// Chooses one base form for a word: irregular forms first, then WordNet's detachment rules plus the
// undoing of a doubled final consonant (the candidate that detaches least winning, unless the word is a lemma
// tagged at least as often), then adverb irregulars.
#ifndef MYDLL_BASEFORM_H
#define MYDLL_BASEFORM_H

#include "MyDLL/BaseFormTable.h"

#include <string_view>

namespace mydll {

// The base form of `word`: a view into `table`, or `word` itself when no other base form is known.
// Never allocates.
std::string_view FindBaseForm(const TBaseFormTable &table, std::string_view word);

}  // namespace mydll

#endif
