// RegExprMemo: the matcher's record of the states it has already tried. A state is a place in
// the program, a position in the text and the counts of the loops it is inside; tried once, it
// failed (the first success ends the search), so trying it again can only fail. Bits live in
// pages allocated when first touched, so a large program over a long text costs memory only
// for the states a search reaches. Internal to ComFunc. Tested through tests/ComFunc/RegExpr_test.cpp.
#pragma once

#include "ComFunc/ByteHash.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class TRegTriedStates {
public:
    /// The loop state of no loop at all.
    static constexpr uint32_t kNoLoops = 0;

    /// The loop state `outer` with one more loop, `loop`, entered and at count `count` (already
    /// reduced to what its outcome depends on); the same pair always gives the same number.
    uint32_t Inner(uint32_t outer, int32_t loop, int32_t count);

    /// Marks state number `state` (place and position) in loop state `loops`; true when it was marked before.
    bool Mark(uint32_t loops, size_t state)
    {
        const size_t page = state >> kPageBitsLog;
        if (loops < Planes.size() && page < Planes[loops].size() && Planes[loops][page] != 0) {
            uint64_t &word = Pool[Planes[loops][page] * kPageWords + ((state & kPageMask) >> 6)];
            const uint64_t bit = uint64_t{1} << (state & 63);
            const bool marked = (word & bit) != 0;
            word |= bit;
            return marked;
        }
        MarkInNewPage(loops, state);
        return false;
    }

    /// Forgets every state and loop state; keeps the memory unless it grew large.
    void Clear();

private:
    static constexpr size_t kPageBitsLog = 12;
    static constexpr size_t kPageMask = (size_t{1} << kPageBitsLog) - 1;
    static constexpr size_t kPageWords = (size_t{1} << kPageBitsLog) / 64;

    struct TLoopKey {
        uint32_t Outer;
        int32_t Loop;
        int32_t Count;
        bool operator==(const TLoopKey &) const = default;
    };
    struct TLoopKeyHash {
        size_t operator()(const TLoopKey &key) const
        {
            static_assert(sizeof(TLoopKey) == 12, "no padding: the key is hashed as its bytes");
            return static_cast<size_t>(
                HashBytes(std::string_view(reinterpret_cast<const char *>(&key), sizeof key)));
        }
    };

    std::vector<std::vector<uint32_t>> Planes;  // per loop state: page number -> page in Pool (0: none)
    std::vector<uint64_t> Pool;                 // the pages; the first one is never handed out
    std::unordered_map<TLoopKey, uint32_t, TLoopKeyHash> LoopStates;

    void MarkInNewPage(uint32_t loops, size_t state);
};
