// RegExprReplace: the loops over every match of a program in a text: replacing (with a literal
// replacement or a template), splitting, and the expansion of a template for one match.
// Internal to ComFunc. Tested by tests/ComFunc/RegExprReplace_test.cpp.
#pragma once

#include "ComFunc/RegExprExec.h"

#include <string>
#include <string_view>
#include <vector>

/// Sets `out` to `text` with every match replaced by `replacement`, taken literally or, with
/// `isTemplate`, expanded. `out` must not share storage with `text`.
void RegReplaceAll(const TRegProgram &program, std::string_view text, std::string_view replacement,
                   bool isTemplate, std::string &out);
/// Appends the pieces of `text` between the matches (always one more than there are matches).
void RegSplitAll(const TRegProgram &program, std::string_view text, std::vector<std::string> &pieces);
/// RegSplitAll giving views into `text`.
void RegSplitAll(const TRegProgram &program, std::string_view text, std::vector<std::string_view> &pieces);
/// Appends to `out` the expansion of `templ` ("$1", "${&}", "\$" ...) for the match `caps` in `text`.
void RegExpandTemplate(std::string_view templ, std::string_view text, const TRegCaptures &caps,
                       std::string &out);
