// RegExprCompile: turns a pattern into its program (parse, emit, start-position filter).
// Internal to ComFunc. Tested by tests/ComFunc/RegExprCompile_test.cpp (the program's shape) and
// through tests/ComFunc/RegExpr_test.cpp.
#pragma once

#include "ComFunc/RegExprProgram.h"

#include <memory>
#include <string_view>

/// Compiles a non-empty `pattern` under `modifiers`; raises ERegExpr "TRegExpr(comp): ..." on a fault.
std::shared_ptr<const TRegProgram> CompileRegExpr(std::string_view pattern, unsigned modifiers);
