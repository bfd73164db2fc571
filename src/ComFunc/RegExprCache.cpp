// RegExprCache: a direct-mapped table of compiled programs; a slot is found from the length,
// the modifiers and a few sampled bytes of the pattern and confirmed by comparing it whole.
#include "ComFunc/RegExprCache.h"

#include "ComFunc/RegExprCompile.h"
#include "ComFunc/RegExprErrors.h"

#include <array>
#include <string>

namespace {

constexpr size_t kSlots = 512;

struct TCacheSlot {
    std::string Pattern;
    unsigned Modifiers = 0;
    std::shared_ptr<const TRegProgram> Program;
};

thread_local std::array<TCacheSlot, kSlots> Cache;

size_t SlotOf(std::string_view pattern, unsigned modifiers) {
    uint64_t hash = 1469598103934665603ull ^ (pattern.size() * 0x9E3779B97F4A7C15ull) ^ modifiers;
    size_t step = pattern.size() / 8 + 1;
    for (size_t k = 0; k < pattern.size(); k += step) {
        hash ^= static_cast<unsigned char>(pattern[k]);
        hash *= 1099511628211ull;
    }
    hash ^= static_cast<unsigned char>(pattern.back());
    hash *= 1099511628211ull;
    return static_cast<size_t>(hash >> 32) % kSlots;
}

}  // namespace

const std::shared_ptr<const TRegProgram> &CachedRegExpr(std::string_view pattern, unsigned modifiers) {
    if (pattern.empty()) RaiseExecError(TRegExprError::NoExpression);
    TCacheSlot &slot = Cache[SlotOf(pattern, modifiers)];
    if (slot.Program && slot.Modifiers == modifiers && slot.Pattern == pattern) return slot.Program;
    std::shared_ptr<const TRegProgram> program = CompileRegExpr(pattern, modifiers);
    slot.Pattern.assign(pattern);
    slot.Modifiers = modifiers;
    slot.Program = std::move(program);
    return slot.Program;
}
