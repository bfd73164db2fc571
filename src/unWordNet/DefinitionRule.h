// Which WordNet sense gives a word its short definition, and what of its gloss is shown: the rule the
// definition table is made by. Tested by tests/unWordNet/DefinitionTableTest.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One sense of a word in one part of speech.
struct TSense {
    uint32_t Number = 0;  // its sense number in the word's index entry, from 1
    uint32_t Count = 0;   // its tag count in WordNet's sense-tagged texts (cntlist.rev), 0 when none
    std::string Gloss;    // the synset's gloss, whole
};

/// Whether `gloss` marks its sense as offensive: it holds "offensive", "slur", "obscene", "vulgar" or
/// "derogatory" in any letter case.
bool IsOffensiveGloss(std::string_view gloss);

/// The gloss up to its quoted examples: the text before the first `; "`, without blanks at its ends.
std::string ShortDefinition(std::string_view gloss);

/// The sense of `senses` (those of one part of speech) that gives the definition: the most tagged,
/// then the lowest sense number; senses whose gloss is offensive or whose short definition is empty
/// are passed over. Nothing when none is left.
std::optional<TSense> BestSense(const std::vector<TSense> &senses);
