// RegExprErrors: the one table of failure texts (verbatim, odd spellings included) and the raise helpers.
#include "ComFunc/RegExprErrors.h"

#include "ComFunc/RegExpr.h"

#include <string>

namespace {

struct TErrorText {
    TRegExprError Code;
    const char *Text;
};

// Order does not matter because TextOf searches the whole table; each code appears once, so the
// lookup finds exactly one text.
const TErrorText kErrorTexts[] = {
    {TRegExprError::TooManyGroups, "ParseReg Too Many ()"},
    {TRegExprError::UnmatchedParen, "ParseReg Unmatched ()"},
    {TRegExprError::OperandCouldBeEmpty, "*+ Operand Could Be Empty"},
    {TRegExprError::NestedQuantifier, "Nested *?+"},
    {TRegExprError::BadHexDigit, "Bad Hex Digit"},
    {TRegExprError::InvalidRange, "Invalid [] Range"},
    {TRegExprError::ClassTrailingBackslash, "Parse Atom Trailing \\"},
    {TRegExprError::NoHexCode, "No Hex Code After \\x"},
    {TRegExprError::HexCodeTooBig, "Hex Code After \\x Is Too Big"},
    {TRegExprError::UnmatchedBracket, "Unmatched []"},
    {TRegExprError::FollowsNothing, "?+*{ Follows Nothing"},
    {TRegExprError::TrailingBackslash, "Trailing \\"},
    {TRegExprError::BracesArgTooBig, "BRACES Argument Too Big"},
    {TRegExprError::BracesMinGreaterMax, "BRACE Min Param Greater then Max"},
    {TRegExprError::UnclosedComment, "Unclosed (?#Comment)"},
    {TRegExprError::UnrecognizedModifier, "Urecognized Modifier"},
    {TRegExprError::NoExpression, "Not Assigned Expression Property"},
    {TRegExprError::LoopStackExceeded, "Loop Stack Exceeded"},
    {TRegExprError::TooComplex, "Pattern Too Complex For The Text"},
};

std::string TextOf(TRegExprError code)
{
    // A linear scan is enough for the nineteen entries, and the first entry with an equal code
    // wins.
    for (const TErrorText &entry : kErrorTexts)
        if (entry.Code == code)
            return entry.Text;
    // Reached only when a code has no entry in the table, such as an integer cast to TRegExprError
    // outside the listed values.
    return "Unknown Error";
}

}  // namespace

void RaiseCompileError(TRegExprError code, size_t pos)
{
    // For example, UnmatchedParen at pos 5 gives "TRegExpr(comp): ParseReg Unmatched () (pos 5)",
    // with 2 as the numeric code.
    throw ERegExpr("TRegExpr(comp): " + TextOf(code) + " (pos " + std::to_string(pos) + ")",
                   static_cast<int>(code), pos);
}

void RaiseExecError(TRegExprError code)
{
    // Search failures carry std::nullopt as their position, so they can be told apart from compile
    // failures.
    throw ERegExpr("TRegExpr(exec): " + TextOf(code), static_cast<int>(code), std::nullopt);
}
