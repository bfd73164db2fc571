// Filters that take a plain backtracking matcher exponential time (counted and lazy group
// repetitions, a back-reference elsewhere in the pattern, very large patterns), with the subjects
// they were found slow on, plus the classic control "(a|aa)+$". Letter case is ignored, as in the
// file filter. tests/ComFunc/RegExpr_test.cpp checks their exact results;
// bench/ComFunc/hard_patterns_bench.cpp times them.
#pragma once

#include <string>
#include <vector>

struct THardPattern {
    std::string Name;
    std::string Pattern;
    std::string Text;
};

inline std::string Repeated(const std::string &piece, int times)
{
    std::string out;
    for (int k = 0; k < times; ++k)
        out += piece;
    return out;
}

/// A path of exactly 4096 bytes: a folder named by one long run of "a", then `name`.
inline std::string Path4K(const std::string &name)
{
    const std::string head = "/srv/corpus/";
    return head + std::string(4096 - head.size() - name.size(), 'a') + name;
}

inline std::vector<THardPattern> HardPatterns()
{
    const std::string path42 = "/srv/corpus/LessonsOfTheWinterTerm2024.txt";
    const std::string a24c = std::string(24, 'a') + "c";
    const std::string a32c = std::string(32, 'a') + "c";
    const std::string a36c = std::string(36, 'a') + "c";
    return {
        {"counted_word_loop", "(\\w+){1,}\\.seg", path42},
        {"plain_word_loop", "(\\w+)+\\.seg", path42},
        {"lazy_alternation", "(a|aa)+?$", a32c},
        {"counted_alternation", "(a|aa){1,}$", a32c},
        {"lazy_nested_plus", "(a+)+?b", a24c},
        {"counted_dot_star", "(.*a){1,}b", a24c},
        {"lazy_same_twice", "(a|a)*?b", a24c},
        {"backref_elsewhere", "(a|aa)+$|(z)\\2", a36c},
        {"backref_after_optional", "(a*)?\\1@", std::string(4096, 'a')},
        {"alternation_3000_digits", "(a|aa)+$" + Repeated("|\\d", 3000), Path4K("/notes.txt")},
        {"dot_star_4000_x", Repeated(".*", 4000) + "x", Path4K("/notes.txt")},
        {"dot_star_4000_x_absent", Repeated(".*", 4000) + "x", Path4K("/notes.seg")},
        {"control_plain_alternation", "(a|aa)+$", a36c},
        {"control_plain_alternation_4k", "(a|aa)+$", Path4K("/notes.txt")},
    };
}
