// TComFunc: stateless text helpers on which the marking engine is built.
// Padding, space collapsing, and the four pattern operations (replace, substitute,
// split, first position), each applying one pattern of the TRegExpr dialect to one text.
// Errors of a bad pattern pass to the caller as ERegExpr.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TComFunc {
public:
    TComFunc() = delete;

    /// `number` in decimal, padded on the left with `fill` to at least `width` characters; never cut.
    static std::string PadNumber(int32_t number, int32_t width, char fill);
    /// Every run of spaces becomes one space; the result is trimmed (codes below 33 removed at both ends).
    static std::string CollapseSpaces(const std::string &text);
    /// CollapseSpaces applied to `text` itself.
    static void CollapseSpacesInPlace(std::string &text);
    /// Replaces every match of `pattern` by `replacement` taken literally; the result is trimmed.
    static std::string RegexReplace(const std::string &text, const std::string &pattern,
                                    const std::string &replacement, bool caseSensitive);
    /// RegexReplace into `result`, whose storage is reused; `result` must not share storage with `text`.
    static void RegexReplace(std::string_view text, const std::string &pattern,
                             const std::string &replacement, bool caseSensitive, std::string &result);
    /// Replaces every match of `pattern` by the expansion of `templ` ("$1", "${&}", "\$" ...); the result is trimmed.
    static std::string RegexSubstitute(const std::string &text, const std::string &pattern,
                                       const std::string &templ, bool caseSensitive);
    /// Splits `text` at the matches of `pattern` (letter case significant), appending the pieces to `pieces`.
    static void RegexSplit(const std::string &text, const std::string &pattern,
                           std::vector<std::string> &pieces);
    /// RegexSplit giving views into `text`, valid while `text` is unchanged.
    static void RegexSplit(const std::string &text, const std::string &pattern,
                           std::vector<std::string_view> &pieces);
    /// 1-based position of the first match of `pattern` in `text`, or 0 when there is none.
    static int RegexFirstPos(const std::string &text, const std::string &pattern, bool caseSensitive);
};
