// The tests that the sentence analysis applies to each piece of a split sentence, written as
// plain byte loops: cleaning off the marks at its ends, finding a digit, a hyphenated number word
// or a contraction. Pure functions. Tested by tests/unOstrelle/PieceRulesTest.cpp.
#pragma once

#include <string>
#include <string_view>

/// The piece, trimmed, without up to 8 leading marks of ' " / \ . and then up to 8 trailing marks
/// of ' " ? . ! ; : , / \, trimmed again. A piece with white space inside (TAB, LF, CR, FF) is cut
/// there into parts that are joined again: the first, third, fifth ... part is cleaned so, the
/// others stay as they are.
std::string StripEdgeMarks(std::string_view piece);
/// Whether `text` holds one of 0 to 9.
bool HasDigit(std::string_view text);
/// Whether `text` holds, in any letter case, a number word (one to twelve, thirteen to nineteen,
/// the tens from twenty to ninety), a hyphen and then a number word, an ordinal (first to
/// nineteenth, the tens from twentieth to ninetieth) or "year-old": "twenty-one", "five-year-old".
bool IsNumberCompound(std::string_view text);
/// Whether `text` ends in 've, 'd, 'll, n't, 'm or 're, in any letter case.
bool IsContraction(std::string_view text);
