// RegExprMemo: pages of state bits per loop state, and the numbering of loop states.
#include "ComFunc/RegExprMemo.h"

namespace {

/// Above this many words of pages, a cleared record gives its memory back.
constexpr size_t kPoolWordsKept = size_t{1} << 20;

}  // namespace

uint32_t TRegTriedStates::Inner(uint32_t outer, int32_t loop, int32_t count)
{
    auto [at, added] = LoopStates.try_emplace(TLoopKey{outer, loop, count}, 0);
    if (added)
        at->second = static_cast<uint32_t>(LoopStates.size());
    return at->second;
}

void TRegTriedStates::MarkInNewPage(uint32_t loops, size_t state)
{
    if (Pool.empty())
        Pool.resize(kPageWords, 0);
    if (loops >= Planes.size())
        Planes.resize(loops + 1);
    std::vector<uint32_t> &pages = Planes[loops];
    const size_t page = state >> kPageBitsLog;
    if (page >= pages.size())
        pages.resize(page + 1, 0);
    if (pages[page] == 0) {
        pages[page] = static_cast<uint32_t>(Pool.size() / kPageWords);
        Pool.resize(Pool.size() + kPageWords, 0);
    }
    Pool[pages[page] * kPageWords + ((state & kPageMask) >> 6)] |= uint64_t{1} << (state & 63);
}

void TRegTriedStates::Clear()
{
    if (Pool.size() > kPoolWordsKept) {
        Pool = {};
        Planes = {};
    } else {
        Pool.clear();
        for (std::vector<uint32_t> &pages : Planes)
            pages.clear();
    }
    LoopStates.clear();
}
