// What a profile's glossary may show besides the counts of the marking: each word's WordNet
// definition, and the words counted by word family. Neither changes the marking: a family never
// makes a word known. Tested by tests/unProfile/GlossaryNotesTest.cpp.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "unProfile/Profile.h"
#include "unWordNet/DefinitionTable.h"
#include "unWordNet/FamilyTable.h"

/// Fills `profile`'s Definitions, one per glossary row, from `table`, which the profile then holds.
void AddDefinitions(TProfile &profile, std::shared_ptr<const TDefinitionTable> table);

/// The rows of `profile`'s glossary counted by word family of `families`, as GroupByFamily makes them;
/// their texts lie in `profile`'s GlossaryText and in `text`.
std::vector<TGlossaryEntry> FamilyRows(const TProfile &profile, const TFamilyTable &families,
                                       TByteArena &text);
/// The word that `row`'s first sentence holds: the row's word, or in a family's row (`families`) the
/// member met first.
std::string_view FirstWordOf(const TGlossaryEntry &row, bool families);

/// Replaces `profile`'s glossary by one row per word family of `families`: the headword, the members
/// met (the first met first), their occurrences and sentences summed, the most files any member is
/// in, and the first sentence of the member met first; by occurrences (most first), then by
/// headword. A word of no family is a family of its own. Definitions, when the profile holds them,
/// are those of the headwords.
void GroupByFamily(TProfile &profile, const TFamilyTable &families);
