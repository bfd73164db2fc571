// RegExprCache: a direct-mapped table of compiled programs; a slot is found from the length,
// the modifiers and the first and last eight bytes of the pattern, and confirmed by comparing it whole.
// A program pushed out of its slot while holds exist waits in a list until the last hold ends.
#include "ComFunc/RegExprCache.h"

#include "ComFunc/RegExprCompile.h"
#include "ComFunc/RegExprErrors.h"

#include <array>
#include <cstring>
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

/// Up to eight bytes of `text` from `at`, as one number.
uint64_t Load8(std::string_view text, size_t at)
{
    uint64_t value = 0;
    if (text.size() - at >= 8) {
        std::memcpy(&value, text.data() + at, 8);
        return value;
    }
    for (size_t k = at; k < text.size(); ++k)
        value = (value << 8) | static_cast<unsigned char>(text[k]);
    return value;
}

size_t SlotOf(std::string_view pattern, unsigned modifiers)
{
    size_t tail = pattern.size() > 8 ? pattern.size() - 8 : 0;
    uint64_t hash = Load8(pattern, 0) * 0x9E3779B97F4A7C15ull;
    hash ^= (Load8(pattern, tail) + pattern.size() * 131 + modifiers) * 0xC2B2AE3D27D4EB4Full;
    hash ^= hash >> 29;
    return static_cast<size_t>(hash % kSlots);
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
