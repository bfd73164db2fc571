// RegExprCache: a direct-mapped table of compiled programs; a slot is found from the hash of
// the pattern with its modifiers, and confirmed by comparing the pattern whole.
// A program pushed out of its slot while holds exist waits in a list until the last hold ends.
#include "ComFunc/RegExprCache.h"

#include "ComFunc/ByteHash.h"
#include "ComFunc/RegExprCompile.h"
#include "ComFunc/RegExprErrors.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kSlots = 512;

struct TCacheSlot {
    std::string Pattern;
    unsigned Modifiers = 0;
    std::shared_ptr<const TRegProgram> Program;
};

thread_local std::array<TCacheSlot, kSlots> Cache;
// The programs pushed out of their slots while a hold was alive.
thread_local std::vector<std::shared_ptr<const TRegProgram>> Kept;

size_t SlotOf(std::string_view pattern, unsigned modifiers)
{
    return static_cast<size_t>(HashBytes(pattern, modifiers) % kSlots);
}

}  // namespace

namespace RegExprCacheDetail {

thread_local constinit int Holds = 0;
thread_local constinit bool AnyKept = false;

void FreeKept()
{
    Kept.clear();
    AnyKept = false;
}

const TRegProgram *Lookup(std::string_view pattern, unsigned modifiers)
{
    if (pattern.empty())
        RaiseExecError(TRegExprError::NoExpression);
    TCacheSlot &slot = Cache[SlotOf(pattern, modifiers)];
    if (slot.Program && slot.Modifiers == modifiers && slot.Pattern == pattern)
        return slot.Program.get();
    std::shared_ptr<const TRegProgram> program = CompileRegExpr(pattern, modifiers);
    if (slot.Program && Holds > 0) {
        Kept.push_back(std::move(slot.Program));
        AnyKept = true;
    }
    slot.Pattern.assign(pattern);
    slot.Modifiers = modifiers;
    slot.Program = std::move(program);
    return slot.Program.get();
}

}  // namespace RegExprCacheDetail
