// RegExprParse: the recursive-descent parser of the pattern dialect (ParseReg, ParseBranch,
// ParsePiece, ParseAtom, ParseClass) over one cursor. A compile error reports the number of
// pattern characters in front of the point where the parser stopped.
// Tested by tests/ComFunc/RegExprErrors_test.cpp and RegExpr_test.cpp.
#include "ComFunc/RegExprTree.h"

#include "ComFunc/AnsiCase.h"
#include "ComFunc/RegExprErrors.h"

namespace {

// Caps each number of a count at eight digits, so the largest accepted value, 99999999, still fits
// the int32_t that ParseCountNumber builds without overflow.
constexpr int kMaxCountDigits = 8;

TRegByteSet DigitSet()
{
    TRegByteSet set;
    set.AddRange('0', '9');
    return set;
}

// Only the five listed bytes count as white space for "\s".
TRegByteSet SpaceSet()
{
    TRegByteSet set;
    for (unsigned char c : {' ', '\t', '\n', '\r', '\f'})
        set.Add(c);
    return set;
}

// Bytes above 127 are never word characters here, whatever their case under i.
TRegByteSet WordSet()
{
    TRegByteSet set = DigitSet();
    set.AddRange('a', 'z');
    set.AddRange('A', 'Z');
    set.Add('_');
    return set;
}

/// The set of "\d", "\s", "\w" or their opposites, for the letter after the backslash.
bool ClassEscapeSet(char letter, TRegByteSet &set)
{
    // Overwrites `set` and returns true for the six letters; for any other letter returns false
    // and leaves `set` as it was. The upper-case forms are inverted sets, so "\D" also takes
    // newlines.
    switch (letter) {
    case 'd':
        set = DigitSet();
        return true;
    case 'D':
        set = DigitSet();
        set.Invert();
        return true;
    case 's':
        set = SpaceSet();
        return true;
    case 'S':
        set = SpaceSet();
        set.Invert();
        return true;
    case 'w':
        set = WordSet();
        return true;
    case 'W':
        set = WordSet();
        set.Invert();
        return true;
    default:
        return false;
    }
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

TRegNodePtr MakeNode(TRegNodeKind kind)
{
    auto node = std::make_unique<TRegNode>();
    node->Kind = kind;
    return node;
}

class TRegParser {
public:
    TRegParser(std::string_view pattern, unsigned modifiers) : P(pattern), Mods(modifiers) { }

    // The top-level ParseReg must consume the whole pattern, so a stray ")" ends as
    // UnmatchedParen; whether the whole pattern can match empty text is not needed and is dropped.
    TRegTree Run()
    {
        bool width = false;
        TRegTree tree;
        tree.Root = ParseReg(false, width);
        tree.GroupCount = GroupCount;
        return tree;
    }

private:
    std::string_view P;
    size_t Cur = 0;
    unsigned Mods;
    // Groups are numbered in the order their "(" appears, so in "((a)b)" the outer group is 1 and
    // the inner one 2.
    int GroupCount = 0;

    bool AtEnd() const { return Cur >= P.size(); }
    char Peek() const { return P[Cur]; }
    // RaiseCompileError does not return, so Fail ends parsing; `pos` is mostly the cursor after
    // the offending character was read.
    [[noreturn]] void Fail(TRegExprError code, size_t pos) const { RaiseCompileError(code, pos); }

    /// Under x, skips white space and "#" comments up to the end of their line.
    void SkipExtended()
    {
        if (!(Mods & kModX))
            return;
        // A "#" comment stops before its line break, which the next pass of the loop then skips.
        while (!AtEnd()) {
            char c = Peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++Cur;
            } else if (c == '#') {
                while (!AtEnd() && Peek() != '\r' && Peek() != '\n')
                    ++Cur;
            } else {
                break;
            }
        }
    }

    /// Alternatives up to the end of the pattern or, inside a group, its ")"; modifiers set inside stay inside.
    TRegNodePtr ParseReg(bool inGroup, bool &width)
    {
        // Mods is restored only after the last alternative, so "(?i)" in one alternative also
        // holds for later alternatives of the same group, but not behind the group's ")".
        unsigned savedMods = Mods;
        auto alt = MakeNode(TRegNodeKind::Alt);
        // Starts true and is ANDed with each branch, so "a|b" has width but "a|" does not.
        width = true;
        for (;;) {
            bool branchWidth = false;
            alt->Kids.push_back(ParseBranch(branchWidth));
            width = width && branchWidth;
            if (!AtEnd() && Peek() == '|') {
                ++Cur;
                continue;
            }
            break;
        }
        // ParseBranch stops only on "|", ")" or the end, and "|" is eaten above, so anything left
        // at the top level is a stray ")".
        if (inGroup) {
            if (AtEnd() || Peek() != ')')
                Fail(TRegExprError::UnmatchedParen, Cur);
            ++Cur;
        } else if (!AtEnd()) {
            Fail(TRegExprError::UnmatchedParen, Cur);
        }
        Mods = savedMods;
        if (alt->Kids.size() == 1)
            return std::move(alt->Kids[0]);
        return alt;
    }

    /// A sequence of pieces up to "|", ")" or the end.
    TRegNodePtr ParseBranch(bool &width)
    {
        auto concat = MakeNode(TRegNodeKind::Concat);
        width = false;
        for (;;) {
            SkipExtended();
            if (AtEnd() || Peek() == '|' || Peek() == ')')
                break;
            bool pieceWidth = false;
            auto piece = ParsePiece(pieceWidth);
            width = width || pieceWidth;
            // Comments and modifier groups come back as Empty nodes and are dropped, so "a(?#x)b"
            // gives the same Concat as "ab".
            if (piece->Kind != TRegNodeKind::Empty)
                concat->Kids.push_back(std::move(piece));
        }
        if (concat->Kids.size() == 1)
            return std::move(concat->Kids[0]);
        // A branch with no pieces, as in "a|" or "()", becomes one Empty node.
        if (concat->Kids.empty())
            return MakeNode(TRegNodeKind::Empty);
        return concat;
    }

    /// Reads a count "{n}", "{n,}" or "{n,m}" at the cursor. False (cursor unmoved) when the "{"
    /// begins no count; otherwise the cursor ends on the closing "}".
    bool ParseCount(int32_t &min, int32_t &max)
    {
        // "{3}" gives 3..3, "{3,}" gives 3..kRegInfinite, "{2,5}" gives 2..5. "{,5}" or a "{" with
        // no closing "}" is no count, and the "{" is later read as a literal.
        size_t at = Cur + 1;
        size_t minStart = at;
        while (at < P.size() && P[at] >= '0' && P[at] <= '9')
            ++at;
        size_t minEnd = at;
        if (minEnd == minStart)
            return false;
        size_t maxStart = at;
        size_t maxEnd = at;
        bool comma = at < P.size() && P[at] == ',';
        if (comma) {
            maxStart = ++at;
            while (at < P.size() && P[at] >= '0' && P[at] <= '9')
                ++at;
            maxEnd = at;
        }
        if (at >= P.size() || P[at] != '}')
            return false;
        // The cursor moves before the numbers are read, so BracesArgTooBig and BracesMinGreaterMax
        // both report the position of the closing "}".
        Cur = at;
        min = ParseCountNumber(minStart, minEnd);
        if (!comma)
            max = min;
        else if (maxEnd == maxStart)
            max = kRegInfinite;
        else
            max = ParseCountNumber(maxStart, maxEnd);
        if (min > max)
            Fail(TRegExprError::BracesMinGreaterMax, Cur);
        return true;
    }

    int32_t ParseCountNumber(size_t from, size_t to) const
    {
        // Only the digit count is checked, so "{000000001}" fails despite its small value.
        if (to - from > kMaxCountDigits)
            Fail(TRegExprError::BracesArgTooBig, Cur);
        int32_t value = 0;
        for (size_t k = from; k < to; ++k)
            value = value * 10 + (P[k] - '0');
        return value;
    }

    /// True when the cursor stands on "{" that begins a count (the count is not consumed).
    bool AtCount() const
    {
        // Mirrors the shape test of ParseCount without reading numbers or failing, so ParsePiece
        // can tell whether "{" is a quantifier before consuming it.
        size_t at = Cur + 1;
        size_t start = at;
        while (at < P.size() && P[at] >= '0' && P[at] <= '9')
            ++at;
        if (at == start)
            return false;
        if (at < P.size() && P[at] == ',') {
            ++at;
            while (at < P.size() && P[at] >= '0' && P[at] <= '9')
                ++at;
        }
        return at < P.size() && P[at] == '}';
    }

    /// An atom with its quantifier, if one follows.
    TRegNodePtr ParsePiece(bool &width)
    {
        bool atomWidth = false;
        TRegNodePtr atom = ParseAtom(atomWidth);
        width = atomWidth;
        SkipExtended();
        if (AtEnd())
            return atom;
        char op = Peek();
        bool isCount = op == '{' && AtCount();
        if (op != '*' && op != '+' && op != '?' && !isCount)
            return atom;
        // "*", "+" or a count on an atom that can match empty text fails, as in "(a*)*" or "^{2}";
        // only "?" is allowed on such atoms, as in "\b?", so "{0,1}" fails where "?" passes.
        if (op != '?' && !atomWidth)
            Fail(TRegExprError::OperandCouldBeEmpty, Cur);

        auto repeat = MakeNode(TRegNodeKind::Repeat);
        if (op == '*') {
            repeat->Min = 0, repeat->Max = kRegInfinite;
        } else if (op == '+') {
            repeat->Min = 1, repeat->Max = kRegInfinite;
        } else if (op == '?') {
            repeat->Min = 0, repeat->Max = 1;
        } else {
            // AtCount has already confirmed the shape, so the result is not checked; ParseCount
            // leaves the cursor on "}", as the one-character quantifiers leave it on themselves,
            // and the next step passes either.
            ParseCount(repeat->Min, repeat->Max);
            repeat->Counted = true;
        }
        ++Cur;
        // Greediness defaults to the g modifier; a "?" right after the quantifier makes this one
        // lazy, and Lazy is always the opposite of Greedy.
        repeat->Greedy = (Mods & kModG) != 0;
        if (!AtEnd() && Peek() == '?') {
            repeat->Greedy = false;
            ++Cur;
        }
        repeat->Lazy = !repeat->Greedy;
        // "a**" and "a+?+" are rejected here, and so is "a*{" even when the "{" begins no count.
        if (!AtEnd() && (Peek() == '*' || Peek() == '+' || Peek() == '?' || Peek() == '{'))
            Fail(TRegExprError::NestedQuantifier, Cur);
        // "a+" and "a{2}" have width; "a*" and "a{0,3}" do not.
        width = atomWidth && repeat->Min > 0;
        repeat->Kids.push_back(std::move(atom));
        return repeat;
    }

    TRegNodePtr CharNode(unsigned char c) const
    {
        auto node = MakeNode(TRegNodeKind::Char);
        node->Byte = c;
        // Folding is flagged only for bytes whose other case differs, so digits and punctuation
        // stay plain under i.
        node->Fold = (Mods & kModI) && AnsiOtherCase(c) != c;
        return node;
    }

    TRegNodePtr SetNode(const TRegByteSet &set) const
    {
        auto node = MakeNode(TRegNodeKind::Set);
        node->Set = set;
        return node;
    }

    TRegNodePtr AssertNode(TRegOp op) const
    {
        auto node = MakeNode(TRegNodeKind::Assert);
        node->Op = op;
        return node;
    }

    /// One atom; sets `width` when it cannot match the empty text.
    TRegNodePtr ParseAtom(bool &width)
    {
        // ")" and "|" never reach here, since ParseBranch stops on them.
        width = true;
        char c = P[Cur++];
        switch (c) {
        case '^':
            width = false;
            // The m modifier in force here picks the form, so "(?m)" affects only anchors written
            // after it.
            return AssertNode(Mods & kModM ? TRegOp::LineStartMulti : TRegOp::LineStart);
        case '$':
            width = false;
            return AssertNode(Mods & kModM ? TRegOp::LineEndMulti : TRegOp::LineEnd);
        case '.': {
            TRegByteSet any;
            any.Invert();
            // Without s every byte but LF and CR matches; both codes are below 64, so they sit in
            // the first word of Bits.
            if (!(Mods & kModS)) {
                any.Bits['\n' >> 6] &= ~(uint64_t{1} << '\n');
                any.Bits['\r' >> 6] &= ~(uint64_t{1} << '\r');
            }
            return SetNode(any);
        }
        case '[':
            return ParseClass();
        case '(':
            return ParseGroup(width);
        case '?':
        case '+':
        case '*':
            // Fail does not return, so there is no fall-through into the backslash case.
            Fail(TRegExprError::FollowsNothing, Cur);
        case '\\':
            return ParseEscapeAtom(width);
        default:
            return CharNode(static_cast<unsigned char>(c));
        }
    }

    /// After "(": a capturing group, a comment "(?#...)" or a modifier group "(?...)".
    TRegNodePtr ParseGroup(bool &width)
    {
        // Comment and modifier groups match nothing, so they have no width; a capturing group
        // takes the width of its alternatives.
        if (!AtEnd() && Peek() == '?') {
            width = false;
            // A comment ends at the first ")", so it cannot contain one.
            if (Cur + 1 < P.size() && P[Cur + 1] == '#') {
                while (!AtEnd() && Peek() != ')')
                    ++Cur;
                if (AtEnd())
                    Fail(TRegExprError::UnclosedComment, Cur);
                ++Cur;
                return MakeNode(TRegNodeKind::Empty);
            }
            ++Cur;
            size_t start = Cur;
            while (!AtEnd() && Peek() != ')')
                ++Cur;
            // The letters run to the first ")"; "(?:...)" is rejected because ":" is no modifier
            // letter, while "(?)" changes nothing.
            if (AtEnd() || !ApplyModifiers(P.substr(start, Cur - start)))
                Fail(TRegExprError::UnrecognizedModifier, Cur);
            ++Cur;
            return MakeNode(TRegNodeKind::Empty);
        }
        if (GroupCount >= kMaxGroups)
            Fail(TRegExprError::TooManyGroups, Cur);
        auto group = MakeNode(TRegNodeKind::Group);
        // The number is taken before the contents are parsed, which gives outer groups lower
        // numbers than those nested in them.
        group->Group = ++GroupCount;
        group->Kids.push_back(ParseReg(true, width));
        return group;
    }

    /// Applies modifier letters ("i", "-x", "im-sx"); false when a character is no modifier letter or "-".
    bool ApplyModifiers(std::string_view letters)
    {
        // Works on a copy, so Mods changes only when every letter is valid; after "-" each later
        // letter is switched off: "i-sx" sets i and clears s and x.
        unsigned mods = Mods;
        bool on = true;
        for (char letter : letters) {
            unsigned bit = 0;
            switch (letter) {
            case '-':
                on = false;
                continue;
            case 'i':
            case 'I':
                bit = kModI;
                break;
            case 'r':
            case 'R':
                bit = kModR;
                break;
            case 's':
            case 'S':
                bit = kModS;
                break;
            case 'g':
            case 'G':
                bit = kModG;
                break;
            case 'm':
            case 'M':
                bit = kModM;
                break;
            case 'x':
            case 'X':
                bit = kModX;
                break;
            default:
                return false;
            }
            mods = on ? (mods | bit) : (mods & ~bit);
        }
        Mods = mods;
        return true;
    }

    /// After a "\" outside a class.
    TRegNodePtr ParseEscapeAtom(bool &width)
    {
        if (AtEnd())
            Fail(TRegExprError::TrailingBackslash, Cur);
        char e = Peek();
        TRegByteSet set;
        if (ClassEscapeSet(e, set)) {
            ++Cur;
            return SetNode(set);
        }
        switch (e) {
        case 'b':
            ++Cur;
            width = false;
            return AssertNode(TRegOp::WordBoundary);
        case 'B':
            ++Cur;
            width = false;
            return AssertNode(TRegOp::NotWordBoundary);
        case 'A':
            ++Cur;
            width = false;
            return AssertNode(TRegOp::TextStart);
        case 'Z':
            ++Cur;
            width = false;
            return AssertNode(TRegOp::TextEnd);
        default:
            break;
        }
        // One digit is read, so "\12" is a reference to group 1 followed by a literal "2", and
        // "\0" falls through as the literal "0".
        if (e >= '1' && e <= '9') {
            ++Cur;
            auto node = MakeNode(TRegNodeKind::Backref);
            node->Group = e - '0';
            node->Fold = (Mods & kModI) != 0;
            return node;
        }
        // Any other escaped character stands for itself, so "\." and "\(" are literals.
        return CharNode(ParseEscapedChar());
    }

    /// The byte of a single-character escape whose letter is at the cursor; moves behind it.
    unsigned char ParseEscapedChar()
    {
        // Letters with no meaning here yield themselves; inside a class this includes "b", so
        // "[\b]" holds the letter b.
        char e = P[Cur++];
        switch (e) {
        case 't':
            return '\t';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 'f':
            return '\f';
        case 'a':
            return 7;
        case 'e':
            return 27;
        case 'x':
            return ParseHexEscape();
        default:
            return static_cast<unsigned char>(e);
        }
    }

    /// The digits of "\xHH" or "\x{...}" after the "x".
    unsigned char ParseHexEscape()
    {
        if (AtEnd())
            Fail(TRegExprError::NoHexCode, Cur);
        // Fails before adding a digit once the value reaches 16, so the result stays below 256:
        // "\x{41}" and "\x{0041}" give 0x41, "\x{123}" fails on "3", and "\x{}" gives 0.
        if (Peek() == '{') {
            int value = 0;
            for (;;) {
                ++Cur;
                if (AtEnd())
                    Fail(TRegExprError::NoHexCode, Cur);
                if (Peek() == '}')
                    break;
                if (value >= 16)
                    Fail(TRegExprError::HexCodeTooBig, Cur);
                int digit = HexValue(Peek());
                if (digit < 0)
                    Fail(TRegExprError::BadHexDigit, Cur);
                value = value * 16 + digit;
            }
            ++Cur;
            return static_cast<unsigned char>(value);
        }
        // The plain form needs exactly two digits: "\x4" at the end gives NoHexCode, "\x4g"
        // BadHexDigit.
        int high = HexValue(Peek());
        if (high < 0)
            Fail(TRegExprError::BadHexDigit, Cur);
        ++Cur;
        if (AtEnd())
            Fail(TRegExprError::NoHexCode, Cur);
        int low = HexValue(Peek());
        if (low < 0)
            Fail(TRegExprError::BadHexDigit, Cur);
        ++Cur;
        return static_cast<unsigned char>(high * 16 + low);
    }

    /// True when the cursor stands on "\d", "\s", "\w" or an opposite (inside a class only the
    /// lower-case three are sets; the upper-case three are letters, yet a "-" before any of the six is a member).
    bool AtClassEscapeSet() const
    {
        TRegByteSet unused;
        // True needs a backslash and a letter after it, so a backslash at the pattern's end gives
        // false.
        return Cur + 1 < P.size() && P[Cur] == '\\' && ClassEscapeSet(P[Cur + 1], unused);
    }

    /// One member character of a class at the cursor (plain or escaped); moves behind it.
    unsigned char ParseClassChar()
    {
        if (Peek() != '\\')
            return static_cast<unsigned char>(P[Cur++]);
        ++Cur;
        if (AtEnd())
            Fail(TRegExprError::ClassTrailingBackslash, Cur);
        return ParseEscapedChar();
    }

    /// Adds the range from..to to `chars`, with the Cyrillic extensions while r is on.
    void AddRange(unsigned char from, unsigned char to, TRegByteSet &chars, size_t errorPos) const
    {
        bool cyrillic = (Mods & kModR) != 0;
        // Under r the reversed range 0xE0..0xDF is accepted and widened to all of 0xC0..0xFF plus
        // two bytes outside it; the forward ranges 0xE0..0xFF and 0xC0..0xDF each gain one of
        // those two.
        if (cyrillic && from == 0xE0 && to == 0xDF) {
            chars.AddRange(0xC0, 0xFF);
            chars.Add(0xA8);
            chars.Add(0xB8);
            return;
        }
        // Any other reversed range such as "z-a" fails; the error points at the last character of
        // the upper end.
        if (from > to)
            Fail(TRegExprError::InvalidRange, errorPos);
        chars.AddRange(from, to);
        if (cyrillic && from == 0xE0 && to == 0xFF)
            chars.Add(0xB8);
        if (cyrillic && from == 0xC0 && to == 0xDF)
            chars.Add(0xA8);
    }

    /// After "[": the members up to "]".
    TRegNodePtr ParseClass()
    {
        bool negate = !AtEnd() && Peek() == '^';
        if (negate)
            ++Cur;
        TRegByteSet chars;  // single characters and ranges: these take their other case under i
        TRegByteSet sets;   // \d \s \w and opposites
        bool first = true;
        bool prevIsChar = false;
        unsigned char prev = 0;
        for (;;) {
            if (AtEnd())
                Fail(TRegExprError::UnmatchedBracket, Cur);
            char c = Peek();
            // A "]" right after "[" or "[^" is a member, so "[]a]" holds "]" and "a".
            if (c == ']' && !first) {
                ++Cur;
                break;
            }
            first = false;
            // A "-" makes a range only after a single member and before something other than "]":
            // "[a-]" and "[-a]" hold "-", and "[a-c-e]" holds a, b, c, "-" and e, since a range
            // leaves no single member.
            if (c == '-' && prevIsChar && Cur + 1 < P.size() && P[Cur + 1] != ']') {
                ++Cur;
                if (!AtClassEscapeSet()) {
                    unsigned char to = ParseClassChar();
                    AddRange(prev, to, chars, Cur - 1);
                    prevIsChar = false;
                    continue;
                }
                // Before any of the six set escapes the "-" is a member and the escape is read
                // next pass, so "[a-\d]" holds "a", "-" and the digits.
                chars.Add('-');
                prevIsChar = true;
                prev = '-';
                continue;
            }
            TRegByteSet set;
            // Upper-case letters sort below "a", so "\D", "\S" and "\W" fail here and are read as
            // the letters D, S and W.
            if (AtClassEscapeSet() && P[Cur + 1] >= 'a' && ClassEscapeSet(P[Cur + 1], set)) {
                Cur += 2;
                sets.Merge(set);
                prevIsChar = false;
                continue;
            }
            prev = ParseClassChar();
            chars.Add(prev);
            prevIsChar = true;
        }
        // Sets from escapes are merged after folding and negation comes last, so under i "[^a]"
        // excludes both "a" and "A".
        if (Mods & kModI) {
            TRegByteSet folded = chars;
            for (int k = 0; k < 256; ++k)
                if (chars.Has(static_cast<unsigned char>(k)))
                    folded.Add(AnsiOtherCase(static_cast<unsigned char>(k)));
            chars = folded;
        }
        chars.Merge(sets);
        if (negate)
            chars.Invert();
        return SetNode(chars);
    }
};

}  // namespace

TRegTree ParseRegExpr(std::string_view pattern, unsigned modifiers)
{
    // A fresh parser per call starts the cursor and group count at zero and the modifiers at
    // `modifiers`.
    return TRegParser(pattern, modifiers).Run();
}
