// RegExprCache: per-thread cache of compiled programs keyed by pattern and modifier set, so a
// pattern used again is not parsed again. A pattern that fails to compile is not cached and
// raises again on every use. Internal to ComFunc. Tested by tests/ComFunc/RegExpr_test.cpp.
#pragma once

#include "ComFunc/RegExprProgram.h"

#include <memory>
#include <string_view>

/// The program of `pattern` under `modifiers`. Raises "TRegExpr(exec): Not Assigned Expression
/// Property" for an empty pattern and the compile error of a faulty one. The reference stays
/// valid until the next call.
const std::shared_ptr<const TRegProgram> &CachedRegExpr(std::string_view pattern, unsigned modifiers);
