// ComFunc: the TComFunc helpers. Each pattern operation behaves as a fresh engine instance
// with the default modifiers (i set from the letter-case flag); the compiled program comes
// from the per-thread cache and the match state is reused, so a call allocates little.
// Tested by tests/ComFunc/ComFunc_test.cpp.
#include "ComFunc/ComFunc.h"

#include <cstring>

#include "ComFunc/AnsiCase.h"
#include "ComFunc/RegExprCache.h"
#include "ComFunc/RegExprReplace.h"

namespace {

/// Modifiers of a new instance, with i the opposite of `caseSensitive`.
unsigned ModifiersFor(bool caseSensitive)
{
    return caseSensitive ? kDefaultModifiers : (kDefaultModifiers | kModI);
}

constexpr uint64_t kEightSpaces = 0x2020202020202020ull;

/// Whether one of the eight bytes of `word` is zero.
bool HasZeroByte(uint64_t word)
{
    return ((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0;
}

}  // namespace

std::string TComFunc::PadNumber(int32_t number, int32_t width, char fill)
{
    std::string digits = std::to_string(number);
    int64_t missing = int64_t{width} - static_cast<int64_t>(digits.size());
    if (missing <= 0)
        return digits;
    return std::string(static_cast<size_t>(missing), fill) + digits;
}

std::string TComFunc::CollapseSpaces(const std::string &text)
{
    std::string collapsed = text;
    CollapseSpacesInPlace(collapsed);
    return collapsed;
}

void TComFunc::CollapseSpacesInPlace(std::string &text)
{
    char *const begin = text.data();
    char *const end = begin + text.size();
    // Most texts have no two spaces in a row: find the first pair without writing anything,
    // eight places at a time while no pair can be among them.
    char *to = begin;
    for (; end - to >= 9; to += 8) {
        uint64_t here, next;
        std::memcpy(&here, to, 8);
        std::memcpy(&next, to + 1, 8);
        if (HasZeroByte((here ^ kEightSpaces) | (next ^ kEightSpaces)))
            break;
    }
    while (to + 1 < end && !(to[0] == ' ' && to[1] == ' '))
        ++to;
    if (to + 1 < end)
        ++to;
    else
        to = end;
    for (const char *from = to; from < end; ++from)
        if (*from != ' ' || to[-1] != ' ')
            *to++ = *from;
    text.resize(static_cast<size_t>(to - begin));
    TrimControlInPlace(text);
}

std::string TComFunc::RegexReplace(const std::string &text, const std::string &pattern,
                                   const std::string &replacement, bool caseSensitive)
{
    std::string result;
    RegexReplace(text, pattern, replacement, caseSensitive, result);
    return result;
}

void TComFunc::RegexReplace(std::string_view text, const std::string &pattern, const std::string &replacement,
                            bool caseSensitive, std::string &result)
{
    RegReplaceAll(*TRegProgramHold(pattern, ModifiersFor(caseSensitive)), text, replacement, false, result);
    TrimControlInPlace(result);
}

std::string TComFunc::RegexSubstitute(const std::string &text, const std::string &pattern,
                                      const std::string &templ, bool caseSensitive)
{
    std::string result;
    RegReplaceAll(*TRegProgramHold(pattern, ModifiersFor(caseSensitive)), text, templ, true, result);
    TrimControlInPlace(result);
    return result;
}

void TComFunc::RegexSplit(const std::string &text, const std::string &pattern,
                          std::vector<std::string> &pieces)
{
    RegSplitAll(*TRegProgramHold(pattern, kDefaultModifiers), text, pieces);
}

void TComFunc::RegexSplit(const std::string &text, const std::string &pattern,
                          std::vector<std::string_view> &pieces)
{
    RegSplitAll(*TRegProgramHold(pattern, kDefaultModifiers), text, pieces);
}

int TComFunc::RegexFirstPos(const std::string &text, const std::string &pattern, bool caseSensitive)
{
    TRegCaptures caps;
    if (!RegSearch(*TRegProgramHold(pattern, ModifiersFor(caseSensitive)), text, 0, caps))
        return 0;
    return static_cast<int>(caps.Start[0]) + 1;
}
