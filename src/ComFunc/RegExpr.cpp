// RegExpr: the TRegExpr facade: holds the pattern and modifiers, compiles at the first search
// (through the program cache) and converts match offsets to 1-based positions.
// Tested by tests/ComFunc/RegExpr_test.cpp.
#include "ComFunc/RegExpr.h"

#include "ComFunc/RegExprCache.h"
#include "ComFunc/RegExprExec.h"

TRegExpr::TRegExpr() : FModifiers(kDefaultModifiers)
{
    ForgetMatch();
}

TRegExpr::~TRegExpr() = default;

void TRegExpr::ForgetMatch()
{
    for (int g = 0; g < kGroupSlots; ++g)
        FMatchPos[g] = FMatchLen[g] = -1;
}

void TRegExpr::SetExpression(const std::string &pattern)
{
    FExpression = pattern;
}

void TRegExpr::SetModifierI(bool on)
{
    FModifiers = on ? (FModifiers | kModI) : (FModifiers & ~kModI);
}

bool TRegExpr::Exec(const std::string &text)
{
    ForgetMatch();
    TRegCaptures caps;
    if (!RegSearch(*TRegProgramHold(FExpression, FModifiers), text, 0, caps))
        return false;
    for (int g = 0; g < kGroupSlots; ++g) {
        if (!caps.Took(g))
            continue;
        FMatchPos[g] = static_cast<int>(caps.Start[g]) + 1;
        FMatchLen[g] = static_cast<int>(caps.End[g] - caps.Start[g]);
    }
    return true;
}

int TRegExpr::MatchPos(int group) const
{
    return group >= 0 && group < kGroupSlots ? FMatchPos[group] : -1;
}

int TRegExpr::MatchLen(int group) const
{
    return group >= 0 && group < kGroupSlots ? FMatchLen[group] : -1;
}
