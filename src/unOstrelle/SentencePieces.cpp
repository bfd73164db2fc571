// The one-pass sentence splitter: separators, end trims, lone marks and "'s", word by word.
#include "unOstrelle/SentencePieces.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// What the sentence splitter needs to know of a byte.
enum TByteBits : uint8_t {
    kSeparator = 1,    // a space or one of ( ) [ ] < > / \: always a separator
    kMaySeparate = 2,  // the first byte of "---" or of the GBK double dash
    kApostrophe = 4,   // may begin "'s"
    kControl = 8,      // code 0..31: trimmed at the ends of the text
    kMark = 16,        // a mark that is removed when it stands alone
};

constexpr std::array<uint8_t, 256> MakeByteBits()
{
    std::array<uint8_t, 256> bits{};
    for (size_t c = 0; c < 32; ++c)
        bits[c] = kControl;
    for (const char c : std::string_view(" ()[]<>/\\"))
        bits[static_cast<unsigned char>(c)] = kSeparator;
    bits['-'] = kMaySeparate;
    bits[0xA1] = kMaySeparate;
    for (const char c : std::string_view(",.?!;:'\""))
        bits[static_cast<unsigned char>(c)] = kMark;
    bits['\''] |= kApostrophe;
    return bits;
}
constexpr std::array<uint8_t, 256> kByteBits = MakeByteBits();

uint8_t BitsOf(char c)
{
    return kByteBits[static_cast<unsigned char>(c)];
}

/// The bits of all bytes of `word`.
unsigned WordBits(std::string_view word)
{
    unsigned bits = 0;
    for (const char c : word)
        bits |= BitsOf(c);
    return bits;
}

constexpr std::string_view kTripleDash = "---";
constexpr std::string_view kGbkDash = "\xA1\xAA\xA1\xAA";

enum class TMatch { Yes, No, NeedMore };

/// Whether `text` holds `separator` at `at`, or holds a beginning of it cut short by its end.
TMatch SeparatorAt(std::string_view text, size_t at, std::string_view separator)
{
    const size_t available = std::min(separator.size(), text.size() - at);
    if (text.compare(at, available, separator, 0, available) != 0)
        return TMatch::No;
    return available == separator.size() ? TMatch::Yes : TMatch::NeedMore;
}

bool IsControl(char c)
{
    return static_cast<unsigned char>(c) < 33;
}

bool IsControlOnly(std::string_view word)
{
    for (const char c : word)
        if (!IsControl(c))
            return false;
    return true;
}

}  // namespace

template <class Next>
void TSentencePieces::TEndTrim::Word(std::string_view word, size_t spacesBefore, Next &&next)
{
    if (!IsControl(word[0]) || !IsControlOnly(word)) {
        if (!FStarted) {
            FStarted = true;
            while (IsControl(word[0]))
                word.remove_prefix(1);
        }
        Release(next);
        if (IsControl(word.back())) {
            FHeld.assign(word);
            FHeldSpaces = spacesBefore;
            FHolding = true;
        } else {
            next(word, spacesBefore);
        }
    } else if (FStarted) {
        FBlankText += word;
        FBlankWords.emplace_back(word.size(), spacesBefore);
    }
}

bool TSentencePieces::TEndTrim::PassesWithoutControl()
{
    if (FHolding || !FBlankWords.empty())
        return false;
    FStarted = true;
    return true;
}

template <class Next> void TSentencePieces::TEndTrim::Release(Next &&next)
{
    if (FHolding) {
        FHolding = false;
        next(std::string_view(FHeld), FHeldSpaces);
    }
    size_t at = 0;
    for (const auto &[length, spaces] : FBlankWords) {
        next(std::string_view(FBlankText).substr(at, length), spaces);
        at += length;
    }
    FBlankWords.clear();
    FBlankText.clear();
}

template <class Next> void TSentencePieces::TEndTrim::Finish(Next &&next)
{
    if (FHolding) {
        FHolding = false;
        std::string_view word = FHeld;
        while (IsControl(word.back()))
            word.remove_suffix(1);
        next(word, FHeldSpaces);
    }
    FBlankWords.clear();
    FBlankText.clear();
    FStarted = false;
}

void TSentencePieces::Feed(std::string_view bytes, TSink sink)
{
    FSink = &sink;
    if (!FCarry.empty()) {
        // A space ends whatever the carried bytes began, so they are read up to the next one.
        const size_t space = bytes.find(' ');
        FCarry.append(bytes.substr(0, space == std::string_view::npos ? bytes.size() : space + 1));
        bytes.remove_prefix(space == std::string_view::npos ? bytes.size() : space + 1);
        FCarry.erase(0, ScanWords(FCarry, false));
        if (!FCarry.empty()) {
            FCarry.append(bytes);
            return;
        }
    }
    FCarry.assign(bytes.substr(ScanWords(bytes, false)));
}

void TSentencePieces::Finish(TSink sink)
{
    FSink = &sink;
    ScanWords(FCarry, true);
    FCarry.clear();
    FFirstTrim.Finish(
        [this](std::string_view word, size_t spaces) { OnTrimmedWord(word, spaces, WordBits(word)); });
    FSecondTrim.Finish([this](std::string_view word, size_t) { OnKeptWord(word, WordBits(word)); });
    if (FPieces == 0)
        sink(std::string_view());
    FSpaces = 0;
    FMarkRemoved = false;
    FPieces = 0;
}

inline void TSentencePieces::Emit(std::string_view piece, bool lowerSecond)
{
    if (piece.empty())
        return;
    ++FPieces;
    if (!lowerSecond) {
        (*FSink)(piece);
        return;
    }
    FPiece.assign(piece);
    FPiece[1] = 's';
    (*FSink)(FPiece);
}

size_t TSentencePieces::ScanWords(std::string_view text, bool final)
{
    size_t at = 0;
    while (at < text.size()) {
        uint8_t bits = BitsOf(text[at]);
        const size_t start = at;
        unsigned wordBits = 0;
        size_t separator = 1;
        while (!(bits & kSeparator)) {
            if (bits & kMaySeparate) {
                const std::string_view pattern = text[at] == '-' ? kTripleDash : kGbkDash;
                const TMatch match = SeparatorAt(text, at, pattern);
                if (match == TMatch::NeedMore && !final)
                    return start;
                if (match == TMatch::Yes) {
                    separator = pattern.size();
                    break;
                }
            }
            wordBits |= bits;
            if (++at == text.size()) {
                if (!final)
                    return start;
                separator = 0;
                break;
            }
            bits = BitsOf(text[at]);
        }
        if (at > start) {
            const std::string_view word = text.substr(start, at - start);
            // Most words pass every step unchanged.
            if (!(wordBits & (kControl | kApostrophe)) && !(word.size() == 1 && (wordBits & kMark)) &&
                FFirstTrim.Idle() && FSecondTrim.Idle()) {
                FMarkRemoved = false;
                Emit(word, false);
            } else {
                OnWord(word, FSpaces, wordBits);
            }
            FSpaces = 0;
        }
        FSpaces += separator > 0;
        at += separator;
    }
    return at;
}

void TSentencePieces::OnWord(std::string_view word, size_t spacesBefore, unsigned bits)
{
    if (!(bits & kControl) && FFirstTrim.PassesWithoutControl()) {
        OnTrimmedWord(word, spacesBefore, bits);
        return;
    }
    FFirstTrim.Word(word, spacesBefore, [this](std::string_view trimmed, size_t spaces) {
        OnTrimmedWord(trimmed, spaces, WordBits(trimmed));
    });
}

void TSentencePieces::OnTrimmedWord(std::string_view word, size_t spacesBefore, unsigned bits)
{
    // The mark's own space in front was used up when the previous word was a removed mark right before it.
    const bool removed = word.size() == 1 && (bits & kMark) && !(FMarkRemoved && spacesBefore == 1);
    FMarkRemoved = removed;
    if (removed)
        return;
    if (!(bits & kControl) && FSecondTrim.PassesWithoutControl()) {
        OnKeptWord(word, bits);
        return;
    }
    FSecondTrim.Word(word, spacesBefore,
                     [this](std::string_view kept, size_t) { OnKeptWord(kept, WordBits(kept)); });
}

void TSentencePieces::OnKeptWord(std::string_view word, unsigned bits)
{
    if (!(bits & kApostrophe)) {
        Emit(word, false);
        return;
    }
    size_t start = 0;
    bool lowerSecond = false;
    for (size_t at = word.find('\''); at != std::string_view::npos && at + 1 < word.size();
         at = word.find('\'', at)) {
        if ((word[at + 1] | 0x20) != 's') {
            ++at;
            continue;
        }
        Emit(word.substr(start, at - start), lowerSecond);
        start = at;
        lowerSecond = word[at + 1] == 'S';
        at += 2;
    }
    Emit(word.substr(start), lowerSecond);
}
