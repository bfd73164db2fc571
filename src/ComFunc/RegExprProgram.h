// RegExprProgram: the compiled form of a pattern, an index-linked instruction vector that the
// matcher walks (RegExprExec), plus what the search needs to skip impossible start positions.
// Internal to ComFunc. Tested through tests/ComFunc/RegExpr_test.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Modifier bits; a new engine instance has r, s and g on.
enum TRegModifier : unsigned {
    kModI = 1,   // letter case ignored
    kModR = 2,   // Cyrillic range extension of classes
    kModS = 4,   // "." also matches CR and LF
    kModG = 8,   // quantifiers greedy unless followed by "?"
    kModM = 16,  // "^" and "$" also match at line breaks
    kModX = 32,  // white space and "#" comments in the pattern ignored
};
constexpr unsigned kDefaultModifiers = kModR | kModS | kModG;

/// The highest capturing group number a pattern may have.
constexpr int kMaxGroups = 14;
/// How many counted or lazy group repetitions may be nested while matching.
constexpr int kLoopStackMax = 10;

/// A set of byte values.
struct TRegByteSet {
    uint64_t Bits[4] = {0, 0, 0, 0};
    bool Has(unsigned char c) const { return (Bits[c >> 6] >> (c & 63)) & 1; }
    void Add(unsigned char c) { Bits[c >> 6] |= uint64_t{1} << (c & 63); }
    void AddRange(int from, int to)
    {
        for (int c = from; c <= to; ++c)
            Add(static_cast<unsigned char>(c));
    }
    void Merge(const TRegByteSet &other)
    {
        for (int k = 0; k < 4; ++k)
            Bits[k] |= other.Bits[k];
    }
    void Invert()
    {
        for (uint64_t &word : Bits)
            word = ~word;
    }
    int Count() const;
    /// Up to 16 of its bytes, listed so that a text can be scanned for them 16 bytes at a time.
    struct TFew {
        int Count =
            0;  // 8 or 16 (the first byte repeated to fill), or 0 when the set holds more than 16 bytes or fewer than 2
        alignas(16) unsigned char Bytes[16][16] = {};  // each byte sixteen times over
    };
    /// The bytes of the set when it holds 2 to 16 of them, else an empty list.
    TFew Few() const;
    bool operator==(const TRegByteSet &) const = default;
};

/// Opcodes. Every instruction continues at the next index unless it says otherwise.
enum class TRegOp : uint8_t {
    Char,             // one byte equal to A
    CharFold,         // one byte equal to A or B
    Literal,          // the bytes Strings[Arg]; with Folds[Arg] non-empty, each byte may be its other case
    Set,              // one byte in Sets[Arg]; B is 1 when the set holds every byte
    LineStart,        // "^": start of the text
    LineStartMulti,   // "^" with m: start of the text or after a line break (not inside CR LF)
    LineEnd,          // "$": end of the text
    LineEndMulti,     // "$" with m: end of the text or before a line break (not inside CR LF)
    TextStart,        // "\A"
    TextEnd,          // "\Z"
    WordBoundary,     // "\b"
    NotWordBoundary,  // "\B"
    Backref,          // the text captured by group Arg
    BackrefFold,      // the same, each byte may be its other case
    Open,             // group Arg starts here
    Close,            // group Arg ends here
    Split,            // try the next instruction first, then X
    Jump,             // continue at X
    Repeat,           // the one-byte instruction at index+1 repeated Min..Max times; continue at index+2
    LoopEntry,        // enter the repetition Loops[Arg] of a complex body
    LoopEnd,          // end of one iteration of the body of Loops[Arg]
    Match,            // success
};

constexpr int32_t kRegInfinite = INT32_MAX;

struct TRegInst {
    TRegOp Op;
    unsigned char A = 0;
    unsigned char B = 0;
    bool Greedy = true;
    int32_t Arg = 0;
    int32_t X = 0;
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t Guard = -1;  // Split: Sets index of the bytes that can begin the preferred branch;
                         // Repeat: of the bytes that can begin what follows it; -1 when it may be empty
};

/// A repetition of a body that is more than one byte wide (a group, a back-reference).
struct TRegLoop {
    int32_t Min = 0;
    int32_t Max = 0;
    bool Greedy = true;
    bool Counted = false;  // counted ({n,m}) or lazy: takes a place on the loop stack
    int32_t Body = 0;      // first instruction of the body
    int32_t Exit = 0;      // first instruction after the loop
};

struct TRegProgram {
    std::vector<TRegInst> Insts;
    std::vector<TRegByteSet> Sets;
    std::vector<std::string> Strings;
    std::vector<std::string> Folds;
    std::vector<TRegLoop> Loops;
    int GroupCount = 0;
    bool HasBackref = false;
    // Of a program with a back-reference: per instruction, 1 when no back-reference can be reached
    // from it, so that whether a match can go on from there depends only on the position and the
    // loop counts (as it does everywhere in a program without one).
    std::vector<uint8_t> Memoizable;
    TRegByteSet First;             // bytes that can begin a match
    bool CanStartAnywhere = true;  // First is no filter (the pattern may match the empty text)
    int FirstByte = -1;            // the one byte in First, when it holds exactly one
    TRegByteSet::TFew FirstFew;    // the bytes of First when it holds 2 to 16
    bool AnchoredAtStart = false;  // matches only at the start of the text
    bool SequenceOnly = false;     // the program is a row of Char, CharFold, Literal and Set, then Match
    // For a SequenceOnly program: the instruction whose bytes are searched for first, its distance
    // from the start of a match, and the bytes it can begin with (AnchorByte when only one).
    int32_t AnchorInst = 0;
    size_t AnchorOffset = 0;
    TRegByteSet AnchorBytes;
    int AnchorByte = -1;
    TRegByteSet::TFew AnchorFew;  // the bytes of AnchorBytes when it holds 2 to 16

    /// Compact text form of the instructions, for tests and debugging.
    std::string Dump() const;
};
