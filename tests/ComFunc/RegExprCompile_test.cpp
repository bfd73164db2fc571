// The compiled program's shape: literal runs, what a quantifier binds to, counts, loops and
// the modifiers resolved at compile time.
#include "ComFunc/RegExprCompile.h"

#include <gtest/gtest.h>

namespace {

TEST(RegExprCompile, ProgramShape)
{
    // set{n} counts the bytes in the set: 246 is 256 less the ten digits, 254 drops two bytes from
    // ".", and (?i)[a-c] holds both cases of three letters. "a{0}b" drops its "a" entirely.
    const std::pair<std::string, std::string> cases[] = {
        {"abc+", "lit{ab} repeat{1,inf} char{c} match"},
        {"a(?#c)b{2,5}?", "char{a} repeat{2,5,lazy} char{b} match"},
        {"x(?-g)y*", "char{x} repeat{0,inf,lazy} char{y} match"},
        {"(?i)a", "charfold{aA} match"},
        {"a{0}b", "char{b} match"},
        {"(ab){2}", "loop{2,2,counted} open{1} lit{ab} close{1} loopend match"},
        {"(ab)*", "split{->5} open{1} lit{ab} close{1} jump{->0} match"},
        {"(ab)+", "open{1} lit{ab} close{1} split{->5} jump{->0} match"},
        {"(ab)?", "split{->4} open{1} lit{ab} close{1} match"},
        {"(a)*\\1", "loop{0,inf} open{1} char{a} close{1} loopend backref{1} match"},
        {"(ab)+?", "loop{1,inf,lazy,counted} open{1} lit{ab} close{1} loopend match"},
        {"a|b", "set{2} match"},
        {"a|bc|d|[ef]", "split{->3} char{a} jump{->7} split{->6} lit{bc} jump{->7} set{3} match"},
        {"[abc]", "set{3} match"},
        {"(?i)[a-c]", "set{6} match"},
        {"[^\\d]", "set{246} match"},
        {".", "set{256} match"},
        {"(?-s).", "set{254} match"},
        {"^$\\A\\Z", "bol eol bot eot match"},
        {"(?m)^$", "bolm eolm match"},
        {"(a)\\1", "open{1} char{a} close{1} backref{1} match"},
        // Repetitions of one byte set in a row, all greedy or all lazy, are one repetition.
        {".*.*.*x", "repeat{0,inf} set{256} char{x} match"},
        {"a{2}a+?", "repeat{2,2} char{a} repeat{1,inf,lazy} char{a} match"},
        {"a+?a{2,3}?", "repeat{3,inf,lazy} char{a} match"},
        {"[ab]{1,2}[ba]{0,3}b*", "repeat{1,5} set{2} repeat{0,inf} char{b} match"},
        {"a*b*", "repeat{0,inf} char{a} repeat{0,inf} char{b} match"},
    };
    // Jump targets index instructions from 0. In "(ab)*", split(0) open(1) lit(2) close(3) jump(4)
    // puts match at 5. A counted loop replaces split and jump when the group has a count, is lazy,
    // or is followed by a back-reference. Adjacent repetitions merge by adding their bounds, so
    // a+? and a{2,3}? give {3,inf}.
    for (const auto &[pattern, dump] : cases) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(CompileRegExpr(pattern, kDefaultModifiers)->Dump(), dump);
    }
}

}  // namespace
