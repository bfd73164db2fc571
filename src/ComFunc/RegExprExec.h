// RegExprExec: the backtracking matcher over a compiled program. Choices are tried in the
// order of preference (alternatives left to right, greedy most-first, lazy fewest-first),
// and the first success wins. Internal to ComFunc. Tested by tests/ComFunc/RegExpr_test.cpp.
#pragma once

#include "ComFunc/RegExprProgram.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Offsets (0-based) of group 0..Count of a match; kNone for a group that took no part.
/// Groups above Count (the pattern's number of groups) took no part either.
struct TRegCaptures {
    static constexpr size_t kNone = SIZE_MAX;
    int Count = -1;
    size_t Start[kMaxGroups + 1];
    size_t End[kMaxGroups + 1];
    bool Took(int g) const { return g >= 0 && g <= Count && Start[g] != kNone && End[g] != kNone; }
};

/// Searches `text` for the first match that starts at offset `from` or later (the text before
/// `from` still counts for "^", "\b" and the like). On success fills `caps`; otherwise leaves
/// them untouched. Raises ERegExpr "TRegExpr(exec): Loop Stack Exceeded".
bool RegSearch(const TRegProgram &program, std::string_view text, size_t from, TRegCaptures &caps);
