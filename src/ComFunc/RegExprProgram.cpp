// RegExprProgram: byte-set counting and the text dump of a compiled program.
#include "ComFunc/RegExprProgram.h"

#include <bit>
#include <cstring>

namespace {

// Gives the short name Dump prints for each opcode; the switch has no default, so "?" is returned
// only for a value outside the listed enumerators.
const char *OpName(TRegOp op)
{
    switch (op) {
    case TRegOp::Char:
        return "char";
    case TRegOp::CharFold:
        return "charfold";
    case TRegOp::Literal:
        return "lit";
    case TRegOp::Set:
        return "set";
    case TRegOp::LineStart:
        return "bol";
    case TRegOp::LineStartMulti:
        return "bolm";
    case TRegOp::LineEnd:
        return "eol";
    case TRegOp::LineEndMulti:
        return "eolm";
    case TRegOp::TextStart:
        return "bot";
    case TRegOp::TextEnd:
        return "eot";
    case TRegOp::WordBoundary:
        return "wordb";
    case TRegOp::NotWordBoundary:
        return "nwordb";
    case TRegOp::Backref:
        return "backref";
    case TRegOp::BackrefFold:
        return "backreffold";
    case TRegOp::Open:
        return "open";
    case TRegOp::Close:
        return "close";
    case TRegOp::Split:
        return "split";
    case TRegOp::Jump:
        return "jump";
    case TRegOp::Repeat:
        return "repeat";
    case TRegOp::LoopEntry:
        return "loop";
    case TRegOp::LoopEnd:
        return "loopend";
    case TRegOp::Match:
        return "match";
    }
    return "?";
}

// Writes kRegInfinite as "inf", so an open-ended count such as {2,} prints as "2,inf".
std::string Bound(int32_t value)
{
    return value == kRegInfinite ? "inf" : std::to_string(value);
}

}  // namespace

// Adds up the set bits of the four 64-bit words, so a full set gives 256 and an empty one 0.
int TRegByteSet::Count() const
{
    int count = 0;
    for (uint64_t word : Bits)
        count += std::popcount(word);
    return count;
}

TRegByteSet::TFew TRegByteSet::Few() const
{
    TFew few;
    const int count = Count();
    // A set of one byte or of more than 16 returns the list with Count 0 and every row zero.
    if (count < 2 || count > 16)
        return few;
    // Bytes are listed in ascending order; each row is one byte copied 16 times, and few.Count is
    // the number of rows filled so far, at most 16 here.
    for (int c = 0; c < 256; ++c)
        if (Has(static_cast<unsigned char>(c)))
            std::memset(few.Bytes[few.Count++], c, sizeof few.Bytes[0]);
    // A fixed number of compares lets the scan unroll them; repeating a byte changes nothing.
    const int rows = few.Count <= 8 ? 8 : 16;
    // Padding example: a set of 3 bytes fills rows 0 to 2, then rows 3 to 7 get copies of row 0,
    // giving Count 8; a set of 9 bytes is padded to 16.
    for (; few.Count < rows; ++few.Count)
        std::memcpy(few.Bytes[few.Count], few.Bytes[0], sizeof few.Bytes[0]);
    return few;
}

std::string TRegProgram::Dump() const
{
    std::string out;
    for (size_t pc = 0; pc < Insts.size(); ++pc) {
        const TRegInst &inst = Insts[pc];
        // A space goes only between instructions, so the text has no leading or trailing blank.
        if (!out.empty())
            out += ' ';
        out += OpName(inst.Op);
        switch (inst.Op) {
        case TRegOp::Char:
            // The byte is printed raw, as in "char{a}".
            out += '{' + std::string(1, static_cast<char>(inst.A)) + '}';
            break;
        case TRegOp::CharFold:
            // Both alternatives follow each other, as in "charfold{aA}".
            out += '{' + std::string(1, static_cast<char>(inst.A)) + static_cast<char>(inst.B) + '}';
            break;
        case TRegOp::Literal:
            out += '{' + Strings[inst.Arg] + '}';
            break;
        case TRegOp::Set:
            // Only the size of the set is shown, not its bytes, as in "set{10}" for the digits.
            out += '{' + std::to_string(Sets[inst.Arg].Count()) + '}';
            break;
        case TRegOp::Backref:
        case TRegOp::BackrefFold:
        case TRegOp::Open:
        case TRegOp::Close:
            out += '{' + std::to_string(inst.Arg) + '}';
            break;
        case TRegOp::Split:
        case TRegOp::Jump:
            // The target is an absolute instruction index, as in "split{->5}".
            out += "{->" + std::to_string(inst.X) + '}';
            break;
        case TRegOp::Repeat:
            // A greedy star prints "repeat{0,inf}"; a lazy one adds ",lazy".
            out += '{' + Bound(inst.Min) + ',' + Bound(inst.Max) + (inst.Greedy ? "" : ",lazy") + '}';
            break;
        case TRegOp::LoopEntry: {
            // A loop's bounds live in Loops[Arg], not in the instruction's own Min and Max.
            const TRegLoop &loop = Loops[inst.Arg];
            out += '{' + Bound(loop.Min) + ',' + Bound(loop.Max) + (loop.Greedy ? "" : ",lazy") +
                (loop.Counted ? ",counted" : "") + '}';
            break;
        }
        // The other opcodes have no operand and print their name alone.
        default:
            break;
        }
    }
    return out;
}
