// RegExprTree: the parsed form of a pattern, produced by ParseRegExpr (RegExprParse.cpp) and
// turned into a TRegProgram by CompileRegExpr (RegExprCompile.cpp). Modifiers are already
// resolved into the nodes. Internal to ComFunc.
#pragma once

#include "ComFunc/RegExprProgram.h"

#include <memory>
#include <string_view>
#include <vector>

enum class TRegNodeKind {
    Empty,    // matches the empty text (comment and modifier groups, empty alternatives)
    Char,     // one byte Byte, or with Fold its other case too
    Set,      // one byte of Set ("." and classes included)
    Assert,   // a zero-width test, Op one of the anchor opcodes
    Backref,  // the text of group Group
    Group,    // capturing group Group around Kids[0]
    Concat,   // Kids one after another
    Alt,      // Kids tried left to right
    Repeat,   // Kids[0] Min..Max times
};

struct TRegNode {
    TRegNodeKind Kind = TRegNodeKind::Empty;
    unsigned char Byte = 0;
    bool Fold = false;
    TRegByteSet Set;
    TRegOp Op = TRegOp::Match;
    int Group = 0;
    int32_t Min = 0;
    int32_t Max = 0;
    bool Greedy = true;
    bool Lazy = false;     // written with a trailing "?" or made lazy by g off
    bool Counted = false;  // written as a count in braces
    std::vector<std::unique_ptr<TRegNode>> Kids;

    /// True for the atoms that match exactly one byte (Char, Set).
    bool IsOneByte() const { return Kind == TRegNodeKind::Char || Kind == TRegNodeKind::Set; }
};

using TRegNodePtr = std::unique_ptr<TRegNode>;

struct TRegTree {
    TRegNodePtr Root;
    int GroupCount = 0;
};

/// Parses `pattern` under `modifiers`; raises ERegExpr "TRegExpr(comp): ..." at the first fault.
TRegTree ParseRegExpr(std::string_view pattern, unsigned modifiers);
