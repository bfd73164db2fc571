// RegExprCache: per-thread cache of compiled programs keyed by pattern and modifier set, so a
// pattern used again is not parsed again. A pattern that fails to compile is not cached and
// raises again on every use. Internal to ComFunc. Tested by tests/ComFunc/RegExprCache_test.cpp.
#pragma once

#include "ComFunc/RegExprProgram.h"

#include <string_view>

namespace RegExprCacheDetail {
/// The program of `pattern` under `modifiers` from this thread's cache, compiled when missing.
const TRegProgram *Lookup(std::string_view pattern, unsigned modifiers);
/// Holds alive on this thread; whether programs wait for the last of them to end.
extern thread_local constinit int Holds;
extern thread_local constinit bool AnyKept;
void FreeKept();
}  // namespace RegExprCacheDetail

/// The compiled program of a pattern, held for as long as this object lives. The cache may give
/// the program's slot to another pattern meanwhile (one compiled while this one is in use), but
/// no program is freed on this thread while a hold exists there. A hold belongs to the scope
/// that made it: it can be neither copied nor moved.
class TRegProgramHold {
public:
    /// The program of `pattern` under `modifiers`. Raises "TRegExpr(exec): Not Assigned Expression
    /// Property" for an empty pattern and the compile error of a faulty one.
    TRegProgramHold(std::string_view pattern, unsigned modifiers)
        : FProgram(RegExprCacheDetail::Lookup(pattern, modifiers))
    {
        ++RegExprCacheDetail::Holds;
    }
    ~TRegProgramHold()
    {
        if (--RegExprCacheDetail::Holds == 0 && RegExprCacheDetail::AnyKept) [[unlikely]]
            RegExprCacheDetail::FreeKept();
    }
    TRegProgramHold(const TRegProgramHold &) = delete;
    TRegProgramHold &operator=(const TRegProgramHold &) = delete;

    const TRegProgram &operator*() const { return *FProgram; }
    const TRegProgram *operator->() const { return FProgram; }

private:
    const TRegProgram *FProgram;
};
