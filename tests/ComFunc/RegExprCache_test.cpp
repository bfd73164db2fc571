// The program cache: a hold keeps its program alive and correct while other patterns are
// compiled into (and take over) the cache's slots; the programs it kept are freed with the last hold.
#include "ComFunc/RegExprCache.h"
#include "ComFunc/RegExprExec.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

static_assert(!std::is_copy_constructible_v<TRegProgramHold> &&
                  !std::is_move_constructible_v<TRegProgramHold>,
              "a hold stays in the scope that made it");

/// Compiles far more patterns than the cache has slots, so every slot changes hands many times.
void FloodTheCache()
{
    for (int k = 0; k < 5000; ++k)
        TRegProgramHold("x" + std::to_string(k), kDefaultModifiers);
}

TEST(RegExprCache, AHeldProgramOutlivesTheLossOfItsSlot)
{
    const TRegProgramHold outer("b(c+)d", kDefaultModifiers);
    {
        const TRegProgramHold inner("(\\d)x", kDefaultModifiers | kModI);
        FloodTheCache();
        TRegCaptures caps;
        ASSERT_TRUE(RegSearch(*inner, "a1X", 0, caps));
        EXPECT_EQ(caps.Start[1], 1u);
    }
    FloodTheCache();  // the inner hold has ended; the outer one still keeps its program
    TRegCaptures caps;
    ASSERT_TRUE(RegSearch(*outer, "abcccd", 0, caps));
    EXPECT_EQ(caps.Start[0], 1u);
    EXPECT_EQ(caps.End[1], 5u);
}

TEST(RegExprCache, APatternIsCompiledOncePerModifierSet)
{
    const TRegProgramHold plain("abc", kDefaultModifiers);
    const TRegProgramHold folded("abc", kDefaultModifiers | kModI);
    const TRegProgramHold again("abc", kDefaultModifiers);
    EXPECT_EQ(&*again, &*plain);
    TRegCaptures caps;
    EXPECT_FALSE(RegSearch(*plain, "ABC", 0, caps));
    EXPECT_TRUE(RegSearch(*folded, "ABC", 0, caps));
}

}  // namespace
