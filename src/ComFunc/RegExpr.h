// TRegExpr: the program's own backtracking pattern engine, with its error type ERegExpr.
// A pattern is compiled at the first search after it was set or after a modifier changed;
// compile errors are raised by that search. Compiled programs are cached per pattern and
// modifier set, so repeated use of one pattern does not parse it again; each search takes
// its program from the cache. Tested by tests/ComFunc/RegExpr_test.cpp, RegExprErrors_test.cpp,
// RegExprReplace_test.cpp and, against std::regex, RegExprDifferential_test.cpp.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// A pattern that breaks the dialect, or a limit exceeded while matching.
/// what() is the exact message, "TRegExpr(comp): ... (pos N)" or "TRegExpr(exec): ...".
class ERegExpr : public std::runtime_error {
public:
    ERegExpr(const std::string &message, int errorCode, std::optional<size_t> compilerErrorPos)
        : std::runtime_error(message), ErrorCode(errorCode), CompilerErrorPos(compilerErrorPos)
    {
    }
    int ErrorCode;
    std::optional<size_t> CompilerErrorPos;
};

/// One engine instance: a pattern and six modifiers (i, r, s, g, m, x).
/// A new instance has r, s and g on and i, m and x off.
class TRegExpr {
public:
    TRegExpr();
    ~TRegExpr();
    TRegExpr(const TRegExpr &) = delete;
    TRegExpr &operator=(const TRegExpr &) = delete;

    /// Sets the pattern; an empty text leaves the instance without one. Nothing is compiled yet.
    void SetExpression(const std::string &pattern);
    /// Switches letter-case insensitivity on or off.
    void SetModifierI(bool on);
    /// Searches `text` from its first character; compiles on first use. Raises ERegExpr.
    bool Exec(const std::string &text);
    /// 1-based position of group 0..14 of the last match; -1 if it took no part.
    int MatchPos(int group) const;
    /// Length of group 0..14 of the last match; -1 if it took no part.
    int MatchLen(int group) const;

private:
    static constexpr int kGroupSlots = 15;
    std::string FExpression;
    unsigned FModifiers;
    int FMatchPos[kGroupSlots];
    int FMatchLen[kGroupSlots];

    void ForgetMatch();
};
