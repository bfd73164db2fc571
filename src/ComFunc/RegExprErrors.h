// RegExprErrors: the codes of every pattern failure and the helpers that raise them as ERegExpr.
// Tested by tests/ComFunc/RegExprErrors_test.cpp.
#pragma once

#include <cstddef>

/// One code per failure; compile errors first, then those raised while searching.
enum class TRegExprError {
    TooManyGroups = 1,
    UnmatchedParen,
    OperandCouldBeEmpty,
    NestedQuantifier,
    BadHexDigit,
    InvalidRange,
    ClassTrailingBackslash,
    NoHexCode,
    HexCodeTooBig,
    UnmatchedBracket,
    FollowsNothing,
    TrailingBackslash,
    BracesArgTooBig,
    BracesMinGreaterMax,
    UnclosedComment,
    UnrecognizedModifier,
    NoExpression = 101,
    LoopStackExceeded,
    TooComplex,
};

/// Raises ERegExpr "TRegExpr(comp): <text> (pos N)"; `pos` is the count of pattern characters parsed.
[[noreturn]] void RaiseCompileError(TRegExprError code, size_t pos);
/// Raises ERegExpr "TRegExpr(exec): <text>" without a position.
[[noreturn]] void RaiseExecError(TRegExprError code);
