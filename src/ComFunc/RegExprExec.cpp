// RegExprExec: a backtracking matcher with an explicit job stack (no recursion, so deep texts
// cannot overflow the call stack). Undo records restore captures and loop frames on the way back.
// A search that tries many choice points starts to remember the states it has tried (choice
// point, position, counts of the loops around it), so each fails at most once and a pattern
// without back-references is matched in polynomial time. Where a back-reference can still be
// reached, the outcome depends on captured text, so nothing is remembered there; a program
// with a back-reference gets a bounded amount of work per search instead.
#include "ComFunc/RegExprExec.h"

#include "ComFunc/AnsiCase.h"
#include "ComFunc/RegExprErrors.h"
#include "ComFunc/RegExprMemo.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <vector>

namespace {

/// Choice points a search may try before it starts to remember the failed ones.
constexpr size_t kChoiceBudgetBase = 64;
constexpr size_t kChoiceBudgetPerByte = 4;
/// Work (resumed choices, loop passes, back-reference comparisons) that one search of a program
/// with a back-reference may do before it gives up as too complex for the text.
constexpr size_t kBackrefWorkBase = size_t{1} << 18;
constexpr size_t kBackrefWorkPerByte = 16;

enum class TJobKind : uint8_t {
    Try,             // resume at instruction A, position Pos
    UndoCapture,     // capture slot A had Pos
    RepeatGreedy,    // repeat at A from Pos: continue after B repetitions
    RepeatLazy,      // repeat at A from Pos: continue after B repetitions if the B-th matches
    LoopIterate,     // loop A at Pos: one more iteration
    LoopExit,        // loop A at Pos: leave the loop
    UndoFrameState,  // top loop frame had Count A and Start Pos
    UndoFramePop,    // a loop frame was pushed: remove it
    UndoFramePush,   // a loop frame (Loop A, Count B, Start Pos) was removed: put it back
};

struct TJob {
    TJobKind Kind;
    int32_t A;
    int32_t B;
    size_t Pos;
};

struct TLoopFrame {
    int32_t Loop;
    int32_t Count;
    size_t Start;  // where the current iteration began
    uint32_t State =
        0;  // number of the counts of this frame and those outside it, while states are remembered
};

/// Per-thread working memory, reused by every search so the hot path does not allocate.
struct TScratch {
    std::vector<TJob> Jobs;
    std::vector<TLoopFrame> Frames;
    TRegTriedStates Tried;
};

thread_local TScratch Scratch;

bool IsWordByte(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

/// The first offset at or after `from` whose byte is in `bytes` (n when none); `onlyByte` is the
/// one byte of `bytes` when it holds exactly one, else -1; `few` lists its bytes when it holds 2 to 16.
size_t NextInSet(const TRegByteSet &bytes, int onlyByte, const TRegByteSet::TFew &few,
                 const unsigned char *text, size_t n, size_t from)
{
    if (onlyByte >= 0) {
        const void *hit = from < n ? std::memchr(text + from, onlyByte, n - from) : nullptr;
        return hit ? static_cast<size_t>(static_cast<const unsigned char *>(hit) - text) : n;
    }
#if defined(__SSE2__)
    if (few.Count > 0 && n >= 16) {
        // Sixteen bytes at a time, each compared with every byte of the set; the last sixteen bytes
        // of the text are read whole, the places before `from` left out.
        auto hitsAt = [&](size_t at) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
            auto compare = [&](int rows) {
                __m128i hits =
                    _mm_cmpeq_epi8(chunk, _mm_load_si128(reinterpret_cast<const __m128i *>(few.Bytes[0])));
                for (int k = 1; k < rows; ++k)
                    hits = _mm_or_si128(
                        hits,
                        _mm_cmpeq_epi8(chunk,
                                       _mm_load_si128(reinterpret_cast<const __m128i *>(few.Bytes[k]))));
                return static_cast<unsigned>(_mm_movemask_epi8(hits));
            };
            return few.Count == 8 ? compare(8) : compare(16);  // constant counts, so the compares unroll
        };
        for (; from + 16 <= n; from += 16)
            if (const unsigned mask = hitsAt(from))
                return from + static_cast<size_t>(std::countr_zero(mask));
        if (from >= n)
            return from;
        const unsigned mask = hitsAt(n - 16) >> (from - (n - 16));
        return mask ? from + static_cast<size_t>(std::countr_zero(mask)) : n;
    }
#else
    (void)few;  // without SSE2 every byte is tested against the set
#endif
    while (from < n && !bytes.Has(text[from]))
        ++from;
    return from;
}

/// The first offset at or after `from` whose byte can begin a match of `program` (n when none).
size_t NextCandidate(const TRegProgram &program, const unsigned char *text, size_t n, size_t from)
{
    return NextInSet(program.First, program.FirstByte, program.FirstFew, text, n, from);
}

/// The length of the Char, CharFold, Literal or Set instruction `inst` when it matches at `pos`; -1 when it does not.
ptrdiff_t AtomAt(const TRegProgram &program, const TRegInst &inst, const unsigned char *text, size_t n,
                 size_t pos)
{
    switch (inst.Op) {
    case TRegOp::Char:
        return pos < n && text[pos] == inst.A ? 1 : -1;
    case TRegOp::CharFold:
        return pos < n && (text[pos] == inst.A || text[pos] == inst.B) ? 1 : -1;
    case TRegOp::Set:
        return pos < n && (inst.B || program.Sets[inst.Arg].Has(text[pos])) ? 1 : -1;
    default:
        break;
    }
    const std::string &bytes = program.Strings[inst.Arg];
    if (n - pos < bytes.size())
        return -1;
    const std::string &folds = program.Folds[inst.Arg];
    if (folds.empty())
        return std::memcmp(text + pos, bytes.data(), bytes.size()) == 0 ? static_cast<ptrdiff_t>(bytes.size())
                                                                        : -1;
    for (size_t k = 0; k < bytes.size(); ++k)
        if (text[pos + k] != static_cast<unsigned char>(bytes[k]) &&
            text[pos + k] != static_cast<unsigned char>(folds[k]))
            return -1;
    return static_cast<ptrdiff_t>(bytes.size());
}

/// The first offset at or after `from` where a byte of the anchor of a SequenceOnly program stands (n when none).
size_t NextAnchor(const TRegProgram &program, const unsigned char *text, size_t n, size_t from)
{
    return NextInSet(program.AnchorBytes, program.AnchorByte, program.AnchorFew, text, n, from);
}

/// Search for a program that is a row of one-byte tests and literals: no jobs, no choices, no
/// captures but the whole match. Candidates are the places of the anchor instruction.
bool SequenceSearch(const TRegProgram &program, std::string_view text, size_t from, TRegCaptures &caps)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const size_t n = text.size();
    const size_t atoms = program.Insts.size() - 1;
    const size_t offset = program.AnchorOffset;
    for (size_t at = NextAnchor(program, bytes, n, from + offset); at < n;
         at = NextAnchor(program, bytes, n, at + 1)) {
        const size_t start = at - offset;
        size_t pos = start;
        size_t k = 0;
        for (; k < atoms; ++k) {
            ptrdiff_t length = AtomAt(program, program.Insts[k], bytes, n, pos);
            if (length < 0)
                break;
            pos += static_cast<size_t>(length);
        }
        if (k < atoms)
            continue;
        caps.Count = 0;
        caps.Start[0] = start;
        caps.End[0] = pos;
        return true;
    }
    return false;
}

class TRegMatcher {
public:
    TRegMatcher(const TRegProgram &program, std::string_view text)
        : Prog(program), I(program.Insts.data()), T(reinterpret_cast<const unsigned char *>(text.data())),
          N(text.size()), S(Scratch)
    {
        ChoiceBudget = kChoiceBudgetBase + kChoiceBudgetPerByte * N;
        WorkMax = Prog.HasBackref ? kBackrefWorkBase + kBackrefWorkPerByte * N : SIZE_MAX;
        // A back-reference may name a group the pattern does not have; Run resets only the
        // pattern's own groups, so every other slot stays "took no part" from here on.
        std::fill(std::begin(Caps), std::end(Caps), TRegCaptures::kNone);
    }

    ~TRegMatcher()
    {
        if (Memo)
            S.Tried.Clear();
    }

    TRegMatcher(const TRegMatcher &) = delete;
    TRegMatcher &operator=(const TRegMatcher &) = delete;

    /// Tries start positions from `from` on; fills `caps` with the first match found.
    bool Search(size_t from, TRegCaptures &caps)
    {
        for (size_t start = from; start <= N; ++start) {
            if (Prog.AnchoredAtStart && start != 0)
                return false;
            if (!Prog.CanStartAnywhere) {
                start = NextCandidate(Prog, T, N, start);
                if (start >= N)
                    return false;
            }
            if (Run(start)) {
                caps.Count = Prog.GroupCount;
                for (int g = 0; g <= Prog.GroupCount; ++g) {
                    caps.Start[g] = Caps[2 * g];
                    caps.End[g] = Caps[2 * g + 1];
                }
                return true;
            }
        }
        return false;
    }

private:
    const TRegProgram &Prog;
    const TRegInst *I;
    const unsigned char *T;
    size_t N;
    TScratch &S;
    size_t Caps[2 * (kMaxGroups + 1)];
    bool Memo = false;        // tried states are being remembered in this search
    size_t ChoiceBudget = 0;  // choice points tried before states are remembered
    size_t Work = 0;          // work done so far, counted for programs with a back-reference
    size_t WorkMax = 0;
    int Depth = 0;  // counted or lazy loops currently entered

    /// Marks the state (pc, pos, loop counts) as tried; true when it was tried before (and so
    /// failed). States are only remembered once a search has tried more choice points than a plain
    /// search of the text needs, and only where no back-reference can be reached.
    bool Seen(int32_t pc, size_t pos)
    {
        if (!Memo) {
            if (ChoiceBudget > 0) {
                --ChoiceBudget;
                return false;
            }
            StartMemo();
        }
        if (Prog.HasBackref && !Prog.Memoizable[pc])
            return false;
        const uint32_t loops = S.Frames.empty() ? TRegTriedStates::kNoLoops : S.Frames.back().State;
        return S.Tried.Mark(loops, pos * Prog.Insts.size() + static_cast<size_t>(pc));
    }

    void StartMemo()
    {
        Memo = true;
        for (size_t k = 0; k < S.Frames.size(); ++k)
            NumberFrame(k);
    }

    /// Gives frame `k` the number of its count together with the frames outside it. A count
    /// matters only up to the loop's minimum when the loop has no maximum.
    void NumberFrame(size_t k)
    {
        TLoopFrame &frame = S.Frames[k];
        const TRegLoop &loop = Prog.Loops[frame.Loop];
        const int32_t count = frame.Count < loop.Min || loop.Max != kRegInfinite ? frame.Count : loop.Min;
        frame.State =
            S.Tried.Inner(k == 0 ? TRegTriedStates::kNoLoops : S.Frames[k - 1].State, frame.Loop, count);
    }

    /// The count of the innermost frame changed.
    void Recount()
    {
        if (Memo)
            NumberFrame(S.Frames.size() - 1);
    }

    void Spend(size_t units)
    {
        Work += units;
        if (Work > WorkMax)
            RaiseExecError(TRegExprError::TooComplex);
    }

    void Push(TJobKind kind, int32_t a, int32_t b, size_t pos) { S.Jobs.push_back(TJob{kind, a, b, pos}); }

    bool OneByte(const TRegInst &atom, unsigned char c) const
    {
        switch (atom.Op) {
        case TRegOp::Char:
            return c == atom.A;
        case TRegOp::CharFold:
            return c == atom.A || c == atom.B;
        default:
            return atom.B || Prog.Sets[atom.Arg].Has(c);
        }
    }

    /// How many bytes from `pos` on, at most `limit`, the one-byte instruction `atom` matches in a row.
    size_t CountRun(const TRegInst &atom, size_t pos, size_t limit) const
    {
        limit = std::min(limit, N - pos);
        if (atom.Op == TRegOp::Set && atom.B)
            return limit;
        size_t n = 0;
        while (n < limit && OneByte(atom, T[pos + n]))
            ++n;
        return n;
    }

    /// Length of the text of group `group` when it matches at `pos`; -1 when it does not.
    ptrdiff_t BackrefAt(const TRegInst &inst, size_t pos) const
    {
        size_t from = Caps[2 * inst.Arg];
        size_t to = Caps[2 * inst.Arg + 1];
        if (from == TRegCaptures::kNone || to == TRegCaptures::kNone || to < from)
            return -1;
        size_t len = to - from;
        if (N - pos < len)
            return -1;
        for (size_t k = 0; k < len; ++k) {
            unsigned char want = T[from + k];
            unsigned char got = T[pos + k];
            if (got != want && !(inst.Op == TRegOp::BackrefFold && got == AnsiOtherCase(want)))
                return -1;
        }
        return static_cast<ptrdiff_t>(len);
    }

    bool WordAt(size_t pos) const { return pos < N && IsWordByte(T[pos]); }

    bool AssertAt(TRegOp op, size_t pos) const
    {
        switch (op) {
        case TRegOp::LineStart:
        case TRegOp::TextStart:
            return pos == 0;
        case TRegOp::LineEnd:
        case TRegOp::TextEnd:
            return pos == N;
        case TRegOp::LineStartMulti:
            return pos == 0 || T[pos - 1] == '\n' || (T[pos - 1] == '\r' && (pos == N || T[pos] != '\n'));
        case TRegOp::LineEndMulti:
            return pos == N || T[pos] == '\r' || (T[pos] == '\n' && (pos == 0 || T[pos - 1] != '\r'));
        case TRegOp::WordBoundary:
            return (pos > 0 && WordAt(pos - 1)) != WordAt(pos);
        case TRegOp::NotWordBoundary:
            return (pos > 0 && WordAt(pos - 1)) == WordAt(pos);
        default:
            return false;
        }
    }

    /// True when what follows can begin at `pos` by the guard set `guard` (-1: always).
    bool Viable(int32_t guard, size_t pos) const
    {
        return guard < 0 || (pos < N && Prog.Sets[guard].Has(T[pos]));
    }

    /// Greedy repeat at `pc` from `base`: lowers `count` (its atoms all matched) to the largest
    /// viable count not below Min, and leaves a job for the next lower one. False when none is viable.
    bool RepeatFewer(int32_t pc, size_t base, size_t &count)
    {
        const TRegInst &in = I[pc];
        size_t min = static_cast<size_t>(in.Min);
        while (count > min && !Viable(in.Guard, base + count))
            --count;
        if (!Viable(in.Guard, base + count))
            return false;
        if (count > min)
            Push(TJobKind::RepeatGreedy, pc, static_cast<int32_t>(count - 1), base);
        return true;
    }

    /// Lazy repeat at `pc` from `base`: raises `count` (its atoms all matched) to the smallest
    /// viable count not above Max, and leaves a job for the next higher one. False when none is viable.
    bool RepeatMore(int32_t pc, size_t base, size_t &count)
    {
        const TRegInst &in = I[pc];
        const TRegInst &atom = I[pc + 1];
        size_t max = static_cast<size_t>(in.Max);
        while (!Viable(in.Guard, base + count)) {
            if (count >= max || base + count >= N || !OneByte(atom, T[base + count]))
                return false;
            ++count;
        }
        if (count < max && base + count < N)
            Push(TJobKind::RepeatLazy, pc, static_cast<int32_t>(count + 1), base);
        return true;
    }

    /// Sets a capture slot, with an undo record only when a pending choice could come back to it.
    void SetCapture(int slot, size_t pos)
    {
        if (!S.Jobs.empty())
            Push(TJobKind::UndoCapture, slot, 0, Caps[slot]);
        Caps[slot] = pos;
    }

    void SetIterationStart(size_t pos)
    {
        TLoopFrame &frame = S.Frames.back();
        Push(TJobKind::UndoFrameState, frame.Count, 0, frame.Start);
        frame.Start = pos;
    }

    void EnterFrame(int32_t loop, int32_t count, size_t start)
    {
        S.Frames.push_back(TLoopFrame{loop, count, start});
        Recount();
        if (Prog.Loops[loop].Counted)
            ++Depth;
    }

    void LeaveFrame()
    {
        if (Prog.Loops[S.Frames.back().Loop].Counted)
            --Depth;
        S.Frames.pop_back();
    }

    /// Leaves the innermost loop; returns the instruction after it.
    int32_t ExitLoop()
    {
        const TLoopFrame frame = S.Frames.back();
        Push(TJobKind::UndoFramePush, frame.Loop, frame.Count, frame.Start);
        LeaveFrame();
        return Prog.Loops[frame.Loop].Exit;
    }

    /// At an iteration boundary of the innermost loop: iterate or leave, in the loop's order of preference.
    int32_t LoopDecide(size_t pos)
    {
        const TLoopFrame &frame = S.Frames.back();
        const TRegLoop &loop = Prog.Loops[frame.Loop];
        if (frame.Count < loop.Min) {
            SetIterationStart(pos);
            return loop.Body;
        }
        bool more = frame.Count < loop.Max;
        if (loop.Greedy) {
            if (!more)
                return ExitLoop();
            Push(TJobKind::LoopExit, frame.Loop, 0, pos);
            SetIterationStart(pos);
            return loop.Body;
        }
        if (more)
            Push(TJobKind::LoopIterate, frame.Loop, 0, pos);
        return ExitLoop();
    }

    /// Runs from (pc, pos) until success (true) or failure of this path (false).
    bool Step(int32_t pc, size_t pos)
    {
        for (;;) {
            const TRegInst &in = I[pc];
            switch (in.Op) {
            case TRegOp::Char:
                if (pos >= N || T[pos] != in.A)
                    return false;
                ++pos, ++pc;
                break;
            case TRegOp::CharFold:
                if (pos >= N || (T[pos] != in.A && T[pos] != in.B))
                    return false;
                ++pos, ++pc;
                break;
            case TRegOp::Set:
                if (pos >= N || !OneByte(in, T[pos]))
                    return false;
                ++pos, ++pc;
                break;
            case TRegOp::Literal:
                if (AtomAt(Prog, in, T, N, pos) < 0)
                    return false;
                pos += Prog.Strings[in.Arg].size(), ++pc;
                break;
            case TRegOp::Backref:
            case TRegOp::BackrefFold: {
                ptrdiff_t len = BackrefAt(in, pos);
                if (len < 0)
                    return false;
                Spend(1 + static_cast<size_t>(len) / 64);
                pos += static_cast<size_t>(len), ++pc;
                break;
            }
            case TRegOp::Open:
                SetCapture(2 * in.Arg, pos);
                ++pc;
                break;
            case TRegOp::Close:
                SetCapture(2 * in.Arg + 1, pos);
                ++pc;
                break;
            case TRegOp::Split:
                if (!Viable(in.Guard, pos)) {
                    pc = in.X;
                    break;
                }
                if (Seen(pc, pos))
                    return false;
                Push(TJobKind::Try, in.X, 0, pos);
                ++pc;
                break;
            case TRegOp::Jump:
                pc = in.X;
                break;
            case TRegOp::Repeat: {
                if (Seen(pc, pos))
                    return false;
                size_t wanted = in.Greedy ? static_cast<size_t>(in.Max) : static_cast<size_t>(in.Min);
                size_t n = CountRun(I[pc + 1], pos, wanted);
                if (n < static_cast<size_t>(in.Min))
                    return false;
                if (!(in.Greedy ? RepeatFewer(pc, pos, n) : RepeatMore(pc, pos, n)))
                    return false;
                pos += n, pc += 2;
                break;
            }
            case TRegOp::LoopEntry:
                if (Prog.Loops[in.Arg].Counted && Depth >= kLoopStackMax)
                    RaiseExecError(TRegExprError::LoopStackExceeded);
                if (Seen(pc, pos))
                    return false;
                EnterFrame(in.Arg, 0, pos);
                Push(TJobKind::UndoFramePop, 0, 0, 0);
                pc = LoopDecide(pos);
                break;
            case TRegOp::LoopEnd: {
                // A pass counts whether or not it took any text; after an empty pass the loop
                // ends, unless it has not made its minimum of passes yet.
                TLoopFrame &frame = S.Frames.back();
                Push(TJobKind::UndoFrameState, frame.Count, 0, frame.Start);
                bool empty = pos == frame.Start;
                ++frame.Count;
                Recount();
                Spend(1);
                if (Seen(pc, pos))
                    return false;
                pc = empty && frame.Count >= Prog.Loops[frame.Loop].Min ? ExitLoop() : LoopDecide(pos);
                break;
            }
            case TRegOp::Match:
                Caps[1] = pos;
                return true;
            default:
                if (!AssertAt(in.Op, pos))
                    return false;
                ++pc;
                break;
            }
        }
    }

    /// Pops jobs until one gives a path to resume (true, with pc and pos set) or none is left.
    bool Backtrack(int32_t &pc, size_t &pos)
    {
        while (!S.Jobs.empty()) {
            TJob job = S.Jobs.back();
            S.Jobs.pop_back();
            switch (job.Kind) {
            case TJobKind::Try:
                pc = job.A, pos = job.Pos;
                return true;
            case TJobKind::UndoCapture:
                Caps[job.A] = job.Pos;
                break;
            case TJobKind::RepeatGreedy: {
                size_t count = static_cast<size_t>(job.B);
                if (!RepeatFewer(job.A, job.Pos, count))
                    break;
                pc = job.A + 2, pos = job.Pos + count;
                return true;
            }
            case TJobKind::RepeatLazy: {
                size_t count = static_cast<size_t>(job.B);
                if (!OneByte(I[job.A + 1], T[job.Pos + count - 1]))
                    break;
                if (!RepeatMore(job.A, job.Pos, count))
                    break;
                pc = job.A + 2, pos = job.Pos + count;
                return true;
            }
            case TJobKind::LoopIterate:
                SetIterationStart(job.Pos);
                pc = Prog.Loops[job.A].Body, pos = job.Pos;
                return true;
            case TJobKind::LoopExit:
                pc = ExitLoop(), pos = job.Pos;
                return true;
            case TJobKind::UndoFrameState:
                S.Frames.back().Count = job.A;
                S.Frames.back().Start = job.Pos;
                Recount();
                break;
            case TJobKind::UndoFramePop:
                LeaveFrame();
                break;
            case TJobKind::UndoFramePush:
                EnterFrame(job.A, job.B, job.Pos);
                break;
            }
        }
        return false;
    }

    /// Tries a match that starts exactly at `start`.
    bool Run(size_t start)
    {
        S.Jobs.clear();
        S.Frames.clear();
        Depth = 0;
        for (int slot = 2; slot < 2 * (Prog.GroupCount + 1); ++slot)
            Caps[slot] = TRegCaptures::kNone;
        Caps[0] = start;
        int32_t pc = 0;
        size_t pos = start;
        for (;;) {
            if (Step(pc, pos))
                return true;
            if (!Backtrack(pc, pos)) {
                Caps[0] = TRegCaptures::kNone;
                return false;
            }
            Spend(1);
        }
    }
};

}  // namespace

bool RegSearch(const TRegProgram &program, std::string_view text, size_t from, TRegCaptures &caps)
{
    if (from > text.size() || (from == text.size() && !program.CanStartAnywhere))
        return false;
    if (program.SequenceOnly)
        return SequenceSearch(program, text, from, caps);
    TRegMatcher matcher(program, text);
    return matcher.Search(from, caps);
}
