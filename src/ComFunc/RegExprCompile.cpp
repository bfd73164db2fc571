// RegExprCompile: emits the instruction vector for a parsed pattern, merges runs of plain
// bytes into literals and works out which bytes can begin a match.
#include "ComFunc/RegExprCompile.h"

#include "ComFunc/AnsiCase.h"
#include "ComFunc/RegExprTree.h"

#include <algorithm>

namespace {

/// What can begin a match of a node: the possible first bytes, and whether it can match the empty text.
struct TFirstInfo {
    TRegByteSet Bytes;
    bool Nullable = true;
};

TRegByteSet OneByte(const TRegNode &node)
{
    if (node.Kind == TRegNodeKind::Set)
        return node.Set;
    TRegByteSet set;
    set.Add(node.Byte);
    if (node.Fold)
        set.Add(AnsiOtherCase(node.Byte));
    return set;
}

TFirstInfo FirstOf(const TRegNode &node)
{
    TFirstInfo info;
    switch (node.Kind) {
    case TRegNodeKind::Empty:
    case TRegNodeKind::Assert:
        break;
    case TRegNodeKind::Char:
    case TRegNodeKind::Set:
        info.Bytes = OneByte(node);
        info.Nullable = false;
        break;
    case TRegNodeKind::Backref:
        info.Bytes.Invert();
        break;
    case TRegNodeKind::Group:
        info = FirstOf(*node.Kids[0]);
        break;
    case TRegNodeKind::Concat:
        for (const TRegNodePtr &kid : node.Kids) {
            TFirstInfo kidInfo = FirstOf(*kid);
            info.Bytes.Merge(kidInfo.Bytes);
            if (!kidInfo.Nullable) {
                info.Nullable = false;
                break;
            }
        }
        break;
    case TRegNodeKind::Alt:
        info.Nullable = false;
        for (const TRegNodePtr &kid : node.Kids) {
            TFirstInfo kidInfo = FirstOf(*kid);
            info.Bytes.Merge(kidInfo.Bytes);
            info.Nullable = info.Nullable || kidInfo.Nullable;
        }
        break;
    case TRegNodeKind::Repeat:
        info = FirstOf(*node.Kids[0]);
        info.Nullable = info.Nullable || node.Min == 0;
        break;
    }
    return info;
}

/// True when every match must begin at the start of the text ("^" without m, or "\A", first).
bool AnchoredAtStart(const TRegNode &node)
{
    switch (node.Kind) {
    case TRegNodeKind::Assert:
        return node.Op == TRegOp::LineStart || node.Op == TRegOp::TextStart;
    case TRegNodeKind::Group:
        return AnchoredAtStart(*node.Kids[0]);
    case TRegNodeKind::Concat:
        return !node.Kids.empty() && AnchoredAtStart(*node.Kids[0]);
    case TRegNodeKind::Alt:
        for (const TRegNodePtr &kid : node.Kids)
            if (!AnchoredAtStart(*kid))
                return false;
        return true;
    default:
        return false;
    }
}

bool HasBackref(const TRegNode &node)
{
    if (node.Kind == TRegNodeKind::Backref)
        return true;
    for (const TRegNodePtr &kid : node.Kids)
        if (HasBackref(*kid))
            return true;
    return false;
}

class TEmitter {
public:
    /// With `plainLoops`, greedy "*", "+" and "?" of a wider body become splits and jumps (no loop
    /// frame); that is sound when no back-reference exists, since such a body never matches empty.
    TEmitter(TRegProgram &program, bool plainLoops) : Prog(program), PlainLoops(plainLoops) { }

    /// Appends the instructions of `node`.
    void Emit(const TRegNode &node)
    {
        switch (node.Kind) {
        case TRegNodeKind::Empty:
            break;
        case TRegNodeKind::Char:
        case TRegNodeKind::Set:
            EmitOneByte(node);
            break;
        case TRegNodeKind::Assert:
            Add(TRegInst{node.Op});
            break;
        case TRegNodeKind::Backref:
            EmitBackref(node);
            break;
        case TRegNodeKind::Group:
            EmitGroup(node);
            break;
        case TRegNodeKind::Concat:
            EmitConcat(node);
            break;
        case TRegNodeKind::Alt:
            EmitAlt(node);
            break;
        case TRegNodeKind::Repeat:
            EmitRepeat(node);
            break;
        }
    }

    int32_t Add(TRegInst inst)
    {
        Prog.Insts.push_back(inst);
        return static_cast<int32_t>(Prog.Insts.size() - 1);
    }

private:
    TRegProgram &Prog;
    bool PlainLoops;

    int32_t Here() const { return static_cast<int32_t>(Prog.Insts.size()); }

    void EmitOneByte(const TRegNode &node)
    {
        if (node.Kind == TRegNodeKind::Char) {
            TRegInst inst{node.Fold ? TRegOp::CharFold : TRegOp::Char};
            inst.A = node.Byte;
            inst.B = AnsiOtherCase(node.Byte);
            Add(inst);
            return;
        }
        TRegInst inst{TRegOp::Set};
        inst.B = node.Set.Count() == 256 ? 1 : 0;
        inst.Arg = static_cast<int32_t>(Prog.Sets.size());
        Prog.Sets.push_back(node.Set);
        Add(inst);
    }

    void EmitBackref(const TRegNode &node)
    {
        TRegInst inst{node.Fold ? TRegOp::BackrefFold : TRegOp::Backref};
        inst.Arg = node.Group;
        Prog.HasBackref = true;
        Add(inst);
    }

    void EmitGroup(const TRegNode &node)
    {
        TRegInst open{TRegOp::Open};
        open.Arg = node.Group;
        Add(open);
        Emit(*node.Kids[0]);
        TRegInst close{TRegOp::Close};
        close.Arg = node.Group;
        Add(close);
    }

    /// Runs of two or more plain bytes become one Literal instruction; runs of repetitions of
    /// one byte set become one repetition.
    void EmitConcat(const TRegNode &node)
    {
        size_t k = 0;
        while (k < node.Kids.size()) {
            size_t end = k;
            while (end < node.Kids.size() && node.Kids[end]->Kind == TRegNodeKind::Char)
                ++end;
            if (end - k >= 2) {
                EmitLiteral(node, k, end);
                k = end;
            } else if (IsOneByteRepeat(*node.Kids[k])) {
                k = EmitRepeatRun(node, k);
            } else {
                Emit(*node.Kids[k]);
                ++k;
            }
        }
    }

    static bool IsOneByteRepeat(const TRegNode &node)
    {
        return node.Kind == TRegNodeKind::Repeat && node.Kids[0]->IsOneByte();
    }

    /// Emits the repetitions of one byte set from kid `from` on, all greedy or all lazy, as one:
    /// "a*a*" tries the same ends of its match as "a*", in the same order (most first, or fewest
    /// first), only some of them twice over. Returns the kid after the run.
    size_t EmitRepeatRun(const TRegNode &node, size_t from)
    {
        constexpr int64_t kCountMax = 999999999;  // the sum of two counts of at most 8 digits, with room
        const TRegNode &first = *node.Kids[from];
        const TRegByteSet bytes = OneByte(*first.Kids[0]);
        int64_t min = first.Min;
        int64_t max = first.Max;
        size_t end = from + 1;
        for (; end < node.Kids.size(); ++end) {
            const TRegNode &next = *node.Kids[end];
            if (!IsOneByteRepeat(next) || next.Greedy != first.Greedy || !(OneByte(*next.Kids[0]) == bytes) ||
                min + next.Min > kCountMax)
                break;
            min += next.Min;
            max = max == kRegInfinite || next.Max == kRegInfinite ? kRegInfinite
                                                                  : std::min(max + next.Max, kCountMax);
        }
        if (max == 0)
            return end;
        TRegInst repeat{TRegOp::Repeat};
        repeat.Min = static_cast<int32_t>(min);
        repeat.Max = static_cast<int32_t>(max);
        repeat.Greedy = first.Greedy;
        Add(repeat);
        EmitOneByte(*first.Kids[0]);
        return end;
    }

    void EmitLiteral(const TRegNode &node, size_t from, size_t to)
    {
        std::string text;
        std::string folds;
        bool anyFold = false;
        for (size_t k = from; k < to; ++k) {
            const TRegNode &kid = *node.Kids[k];
            text.push_back(static_cast<char>(kid.Byte));
            folds.push_back(static_cast<char>(kid.Fold ? AnsiOtherCase(kid.Byte) : kid.Byte));
            anyFold = anyFold || kid.Fold;
        }
        TRegInst inst{TRegOp::Literal};
        inst.Arg = static_cast<int32_t>(Prog.Strings.size());
        Prog.Strings.push_back(text);
        Prog.Folds.push_back(anyFold ? folds : std::string());
        Add(inst);
    }

    /// Alternatives that are one byte each, side by side, become one set: whichever of them
    /// matches, the match goes on from the same place with the same groups.
    void EmitAlt(const TRegNode &node)
    {
        std::vector<TRegNode> merged;  // the sets of such runs, each standing for its first alternative
        std::vector<const TRegNode *> alternatives;
        for (size_t k = 0; k < node.Kids.size();) {
            size_t end = k + 1;
            while (end < node.Kids.size() && node.Kids[k]->IsOneByte() && node.Kids[end]->IsOneByte())
                ++end;
            if (end - k >= 2) {
                TRegNode set;
                set.Kind = TRegNodeKind::Set;
                for (size_t j = k; j < end; ++j)
                    set.Set.Merge(OneByte(*node.Kids[j]));
                merged.push_back(std::move(set));
                alternatives.push_back(nullptr);
            } else {
                alternatives.push_back(node.Kids[k].get());
            }
            k = end;
        }
        size_t nextMerged = 0;
        std::vector<int32_t> jumps;
        for (size_t k = 0; k < alternatives.size(); ++k) {
            const bool last = k + 1 == alternatives.size();
            const int32_t split = last ? -1 : Add(TRegInst{TRegOp::Split});
            Emit(alternatives[k] ? *alternatives[k] : merged[nextMerged++]);
            if (last)
                break;
            jumps.push_back(Add(TRegInst{TRegOp::Jump}));
            Prog.Insts[split].X = Here();
        }
        for (int32_t jump : jumps)
            Prog.Insts[jump].X = Here();
    }

    void EmitRepeat(const TRegNode &node)
    {
        const TRegNode &body = *node.Kids[0];
        if (node.Max == 0)
            return;
        if (body.IsOneByte()) {
            TRegInst repeat{TRegOp::Repeat};
            repeat.Min = node.Min;
            repeat.Max = node.Max;
            repeat.Greedy = node.Greedy;
            Add(repeat);
            EmitOneByte(body);
            return;
        }
        if (PlainLoops && node.Greedy && !node.Counted) {
            EmitPlainLoop(node);
            return;
        }
        TRegLoop loop;
        loop.Min = node.Min;
        loop.Max = node.Max;
        loop.Greedy = node.Greedy;
        loop.Counted = node.Counted || node.Lazy;
        int32_t index = static_cast<int32_t>(Prog.Loops.size());
        Prog.Loops.push_back(loop);
        TRegInst entry{TRegOp::LoopEntry};
        entry.Arg = index;
        Add(entry);
        Prog.Loops[index].Body = Here();
        Emit(body);
        TRegInst end{TRegOp::LoopEnd};
        end.Arg = index;
        Add(end);
        Prog.Loops[index].Exit = Here();
    }

    /// Greedy "*", "+" or "?" of a body wider than one byte, as splits and a backward jump.
    void EmitPlainLoop(const TRegNode &node)
    {
        const TRegNode &body = *node.Kids[0];
        int32_t top = Here();
        if (node.Min == 0) {
            int32_t split = Add(TRegInst{TRegOp::Split});
            Emit(body);
            if (node.Max != 1) {
                TRegInst back{TRegOp::Jump};
                back.X = top;
                Add(back);
            }
            Prog.Insts[split].X = Here();
            return;
        }
        Emit(body);
        int32_t split = Add(TRegInst{TRegOp::Split});
        TRegInst back{TRegOp::Jump};
        back.X = top;
        Add(back);
        Prog.Insts[split].X = Here();
    }
};

/// For every instruction, the bytes that can begin a match from there (loops, jumps back and
/// back-references count as anything, possibly empty). Other jumps and splits lead forward, so
/// one backward pass does.
std::vector<TFirstInfo> InstructionFirsts(const TRegProgram &program)
{
    const std::vector<TRegInst> &insts = program.Insts;
    std::vector<TFirstInfo> firsts(insts.size());
    for (size_t k = insts.size(); k-- > 0;) {
        const TRegInst &inst = insts[k];
        TFirstInfo &info = firsts[k];
        info.Nullable = false;
        switch (inst.Op) {
        case TRegOp::Char:
            info.Bytes.Add(inst.A);
            break;
        case TRegOp::CharFold:
            info.Bytes.Add(inst.A), info.Bytes.Add(inst.B);
            break;
        case TRegOp::Literal:
            info.Bytes.Add(static_cast<unsigned char>(program.Strings[inst.Arg][0]));
            if (!program.Folds[inst.Arg].empty())
                info.Bytes.Add(static_cast<unsigned char>(program.Folds[inst.Arg][0]));
            break;
        case TRegOp::Set:
            info.Bytes = program.Sets[inst.Arg];
            break;
        case TRegOp::Split:
            info = firsts[k + 1];
            info.Bytes.Merge(firsts[inst.X].Bytes);
            info.Nullable = info.Nullable || firsts[inst.X].Nullable;
            break;
        case TRegOp::Jump:
            if (static_cast<size_t>(inst.X) > k) {
                info = firsts[inst.X];
            } else {  // the jump back of a loop: not known yet, so anything
                info.Bytes.Invert();
                info.Nullable = true;
            }
            break;
        case TRegOp::Repeat:
            info.Bytes = firsts[k + 1].Bytes;
            if (inst.Min == 0) {
                info.Bytes.Merge(firsts[k + 2].Bytes);
                info.Nullable = firsts[k + 2].Nullable;
            }
            break;
        case TRegOp::Match:
            info.Nullable = true;
            break;
        case TRegOp::Backref:
        case TRegOp::BackrefFold:
        case TRegOp::LoopEntry:
        case TRegOp::LoopEnd:
            info.Bytes.Invert();
            info.Nullable = true;
            break;
        default:
            info = firsts[k + 1];
            break;  // anchors, Open, Close: zero width
        }
    }
    return firsts;
}

/// Gives each Split and Repeat the set of bytes its continuation needs, so hopeless tries are skipped.
void AddGuards(TRegProgram &program)
{
    std::vector<TFirstInfo> firsts = InstructionFirsts(program);
    for (size_t k = 0; k < program.Insts.size(); ++k) {
        TRegInst &inst = program.Insts[k];
        size_t next = inst.Op == TRegOp::Split ? k + 1 : k + 2;
        if ((inst.Op != TRegOp::Split && inst.Op != TRegOp::Repeat) || firsts[next].Nullable ||
            firsts[next].Bytes.Count() == 256)
            continue;
        inst.Guard = static_cast<int32_t>(program.Sets.size());
        program.Sets.push_back(firsts[next].Bytes);
    }
}

/// Marks, in a program with a back-reference, the instructions from which none can be reached.
void MarkMemoizable(TRegProgram &program)
{
    const std::vector<TRegInst> &insts = program.Insts;
    std::vector<uint8_t> reaches(insts.size(), 0);
    auto any = [&](int32_t a, int32_t b) {
        return reaches[static_cast<size_t>(a)] | reaches[static_cast<size_t>(b)];
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t k = insts.size(); k-- > 0;) {
            const TRegInst &inst = insts[k];
            const int32_t next = static_cast<int32_t>(k + 1);
            uint8_t value = 0;
            switch (inst.Op) {
            case TRegOp::Backref:
            case TRegOp::BackrefFold:
                value = 1;
                break;
            case TRegOp::Match:
                break;
            case TRegOp::Split:
                value = any(next, inst.X);
                break;
            case TRegOp::Jump:
                value = any(inst.X, inst.X);
                break;
            case TRegOp::Repeat:
                value = any(next + 1, next + 1);
                break;
            case TRegOp::LoopEntry:
            case TRegOp::LoopEnd:
                value = any(program.Loops[inst.Arg].Body, program.Loops[inst.Arg].Exit);
                break;
            default:
                value = any(next, next);
                break;
            }
            if (value != reaches[k]) {
                reaches[k] = value;
                changed = true;
            }
        }
    }
    program.Memoizable.resize(insts.size());
    for (size_t k = 0; k < insts.size(); ++k)
        program.Memoizable[k] = reaches[k] ? 0 : 1;
}

bool IsSequenceOnly(const TRegProgram &program)
{
    if (program.Insts.size() < 2)
        return false;
    for (size_t k = 0; k + 1 < program.Insts.size(); ++k) {
        TRegOp op = program.Insts[k].Op;
        if (op != TRegOp::Char && op != TRegOp::CharFold && op != TRegOp::Literal && op != TRegOp::Set)
            return false;
    }
    return program.Insts.back().Op == TRegOp::Match;
}

/// The bytes that the Char, CharFold, Literal or Set instruction `inst` can begin with.
TRegByteSet AtomFirstBytes(const TRegProgram &program, const TRegInst &inst)
{
    TRegByteSet bytes;
    switch (inst.Op) {
    case TRegOp::CharFold:
        bytes.Add(inst.B);
        [[fallthrough]];
    case TRegOp::Char:
        bytes.Add(inst.A);
        break;
    case TRegOp::Set:
        if (inst.B)
            bytes.Invert();
        else
            bytes = program.Sets[inst.Arg];
        break;
    default:
        bytes.Add(static_cast<unsigned char>(program.Strings[inst.Arg][0]));
        if (!program.Folds[inst.Arg].empty())
            bytes.Add(static_cast<unsigned char>(program.Folds[inst.Arg][0]));
        break;
    }
    return bytes;
}

/// Picks the instruction of a SequenceOnly program to search for first: the first whose bytes are
/// neither letters nor the space, the commonest bytes of text (" [,.] " is found at its mark, not at
/// every space); otherwise the first instruction.
void ChooseAnchor(TRegProgram &program)
{
    size_t offset = 0;
    for (size_t k = 0; k + 1 < program.Insts.size(); ++k) {
        const TRegInst &inst = program.Insts[k];
        TRegByteSet bytes = AtomFirstBytes(program, inst);
        bool common = bytes.Has(' ');
        for (int c = 'A'; c <= 'Z' && !common; ++c)
            common =
                bytes.Has(static_cast<unsigned char>(c)) || bytes.Has(static_cast<unsigned char>(c + 32));
        if (!common || k == 0) {
            program.AnchorInst = static_cast<int32_t>(k);
            program.AnchorOffset = offset;
            program.AnchorBytes = bytes;
        }
        if (!common)
            break;
        offset += inst.Op == TRegOp::Literal ? program.Strings[inst.Arg].size() : 1;
    }
    if (program.AnchorBytes.Count() == 1)
        for (int c = 0; c < 256; ++c)
            if (program.AnchorBytes.Has(static_cast<unsigned char>(c)))
                program.AnchorByte = c;
    program.AnchorFew = program.AnchorBytes.Few();
}

}  // namespace

std::shared_ptr<const TRegProgram> CompileRegExpr(std::string_view pattern, unsigned modifiers)
{
    TRegTree tree = ParseRegExpr(pattern, modifiers);
    auto program = std::make_shared<TRegProgram>();
    program->GroupCount = tree.GroupCount;
    TEmitter emitter(*program, !HasBackref(*tree.Root));
    emitter.Emit(*tree.Root);
    emitter.Add(TRegInst{TRegOp::Match});
    AddGuards(*program);
    if (program->HasBackref)
        MarkMemoizable(*program);
    program->SequenceOnly = IsSequenceOnly(*program);
    if (program->SequenceOnly)
        ChooseAnchor(*program);
    TFirstInfo first = FirstOf(*tree.Root);
    program->First = first.Bytes;
    program->FirstFew = first.Bytes.Few();
    program->CanStartAnywhere = first.Nullable;
    program->AnchoredAtStart = AnchoredAtStart(*tree.Root);
    if (first.Bytes.Count() == 1)
        for (int c = 0; c < 256; ++c)
            if (first.Bytes.Has(static_cast<unsigned char>(c)))
                program->FirstByte = c;
    return program;
}
