// Test helpers for the pattern engine: run one search through TRegExpr and describe its outcome.
#pragma once

#include "ComFunc/RegExpr.h"

#include <algorithm>
#include <string>

/// "pos,len" of the first match of `pattern` in `text`, then "|text" (or "|-" when it took no part)
/// for each of the first `groups` groups; "none" without a match; "error: <what>" on ERegExpr.
inline std::string DescribeSearch(const std::string &pattern, const std::string &text, int groups,
                                  bool ignoreCase = false)
{
    TRegExpr re;
    re.SetModifierI(ignoreCase);
    re.SetExpression(pattern);
    try {
        if (!re.Exec(text))
            return "none";
    } catch (const ERegExpr &e) {
        return std::string("error: ") + e.what();
    }
    std::string out = std::to_string(re.MatchPos(0)) + "," + std::to_string(re.MatchLen(0));
    for (int g = 1; g <= groups; ++g) {
        out += '|';
        if (re.MatchPos(g) < 0)
            out += '-';
        else
            out.append(text, static_cast<size_t>(re.MatchPos(g) - 1), static_cast<size_t>(re.MatchLen(g)));
    }
    return out;
}

/// DescribeSearch showing as many groups as `expected` has "|" separators.
inline std::string DescribeLike(const std::string &expected, const std::string &pattern,
                                const std::string &text, bool ignoreCase = false)
{
    int groups = static_cast<int>(std::count(expected.begin(), expected.end(), '|'));
    return DescribeSearch(pattern, text, groups, ignoreCase);
}
