// The one-pass sentence splitter: separators, end trims, lone marks and "'s", word by word.
#include "unOstrelle/SentencePieces.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The bytes that end the run of plain bytes of a word: separators, the first bytes of "---" and
// of the GBK dash, apostrophes and control characters.
constexpr uint8_t kSpecial = kSeparator | kMaySeparate | kApostrophe | kControl;

#if defined(__SSE2__)
/// One bit for each of the 16 bytes at `bytes` that may be special: every special byte, and
/// also "=", which lies among the angle brackets.
unsigned MaySpecialBits16(const char *bytes)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    auto in = [x](char low, char high) {  // low <= x <= high, unsigned
        const __m128i offset = _mm_sub_epi8(x, _mm_set1_epi8(low));
        const __m128i width = _mm_set1_epi8(static_cast<char>(high - low));
        return _mm_cmpeq_epi8(_mm_min_epu8(offset, width), offset);
    };
    const __m128i special = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(in(0, ' '), in('\'', ')')), _mm_or_si128(in('[', ']'), in('<', '>'))),
        _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('-')), _mm_cmpeq_epi8(x, _mm_set1_epi8('/'))),
            _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(0xA1)))));
    return static_cast<unsigned>(_mm_movemask_epi8(special));
}
#endif

/// One bit for each of the (at most 16) bytes of `text` from `at` that may be special.
unsigned MaySpecialBits(std::string_view text, size_t at)
{
#if defined(__SSE2__)
    if (text.size() - at >= 16)
        return MaySpecialBits16(text.data() + at);
    // Near the end, the last 16 bytes of the text are looked at and the bits before `at` dropped.
    if (text.size() >= 16)
        return MaySpecialBits16(text.data() + text.size() - 16) >> (16 - (text.size() - at));
#endif
    unsigned bits = 0;
    const size_t end = std::min(text.size(), at + 16);
    for (size_t k = at; k < end; ++k)
        if (kByteBits[static_cast<unsigned char>(text[k])] & kSpecial)
            bits |= 1u << (k - at);
    return bits;
}

/// Finds the bytes that may be special in a text, 16 bytes at a time.
class TSpecialFinder {
public:
    explicit TSpecialFinder(std::string_view text) : FText(text) { }
    /// Where the first byte at or after `at` that may be special lies (the text's size when none does).
    size_t Next(size_t at)
    {
        for (;;) {
            if (at - FBlockAt < 16) {
                if (const unsigned bits = FBlockBits >> (at - FBlockAt))
                    return at + static_cast<size_t>(std::countr_zero(bits));
                at = FBlockAt + 16;
            }
            if (at >= FText.size())
                return FText.size();
            FBlockAt = at;
            FBlockBits = MaySpecialBits(FText, at);
        }
    }

private:
    std::string_view FText;
    // The block of 16 bytes whose bits FBlockBits holds; at first one in which no position lies.
    size_t FBlockAt = SIZE_MAX - 16;
    unsigned FBlockBits = 0;
};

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
    RestartingOnError([&] { FeedBytes(bytes, sink); });
}

void TSentencePieces::FeedBytes(std::string_view bytes, TSink sink)
{
    FSink = &sink;
    FBytes = bytes;
    if (!FCarry.empty()) {
        // A space ends whatever the carried bytes began, so they are read up to the next one.
        const size_t space = bytes.find(' ');
        FCarry.append(bytes.substr(0, space == std::string_view::npos ? bytes.size() : space + 1));
        bytes.remove_prefix(space == std::string_view::npos ? bytes.size() : space + 1);
        FCarry.erase(0, ScanWords(FCarry, false));
        if (!FCarry.empty()) {
            FCarry.append(bytes);
            bytes = {};
        }
    }
    if (!bytes.empty())
        FCarry.assign(bytes.substr(ScanWords(bytes, false)));
    HandOn();
}

void TSentencePieces::Finish(TSink sink)
{
    RestartingOnError([&] { FinishSentence(sink); });
}

void TSentencePieces::FinishSentence(TSink sink)
{
    FSink = &sink;
    FBytes = {};
    ScanWords(FCarry, true);
    FCarry.clear();
    EndSentence();
}

void TSentencePieces::Split(std::string_view sentence, TSink sink)
{
    RestartingOnError([&] {
        if (!FCarry.empty()) {
            FeedBytes(sentence, sink);
            FinishSentence(sink);
            return;
        }
        FSink = &sink;
        FBytes = sentence;
        ScanWords(sentence, true);
        EndSentence();
    });
}

void TSentencePieces::Restart()
{
    FSink = nullptr;
    FBytes = {};
    FCarry.clear();
    FSpaces = 0;
    FMarkRemoved = false;
    FPlainWords = false;
    FFirstTrim = TEndTrim();
    FSecondTrim = TEndTrim();
    FPiece.clear();
    FBatchSize = 0;
    FCopied = 0;
    FCopies.clear();
}

void TSentencePieces::EndSentence()
{
    FFirstTrim.Finish(
        [this](std::string_view word, size_t spaces) { OnTrimmedWord(word, spaces, WordBits(word)); });
    // Every word that reaches the second trim gives at least one piece.
    const bool anyPiece = FSecondTrim.Started();
    FSecondTrim.Finish([this](std::string_view word, size_t) { OnKeptWord(word, WordBits(word)); });
    if (!anyPiece)
        Emit(std::string_view());
    HandOn();
    FBytes = {};
    FSpaces = 0;
    FMarkRemoved = false;
    FPlainWords = false;
}

size_t TSentencePieces::ScanWords(std::string_view text, bool final)
{
    TSpecialFinder specials(text);
    // Words of `text` go into the batch as they are when `text` is the bytes of the call.
    const bool asGiven = text.data() == FBytes.data() && text.size() <= FBytes.size();
    size_t spaces = FSpaces;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = at;
        unsigned wordBits = 0;
        size_t separator = 0;
        for (;; ++at) {
            at = specials.Next(at);
            if (at == text.size()) {
                if (!final) {
                    FSpaces = spaces;
                    return start;
                }
                break;
            }
            const uint8_t bits = BitsOf(text[at]);
            if (bits & kSeparator) {
                separator = 1;
                break;
            }
            if (bits & kMaySeparate) {
                const std::string_view pattern = text[at] == '-' ? kTripleDash : kGbkDash;
                const TMatch match = SeparatorAt(text, at, pattern);
                if (match == TMatch::NeedMore && !final) {
                    FSpaces = spaces;
                    return start;
                }
                if (match == TMatch::Yes) {
                    separator = pattern.size();
                    break;
                }
            }
            wordBits |= bits;
        }
        if (at > start) {
            const std::string_view word(text.data() + start, at - start);
            // Most words pass every step unchanged.
            if (FPlainWords && asGiven && !(wordBits & (kControl | kApostrophe)) &&
                !(word.size() == 1 && (BitsOf(word[0]) & kMark))) {
                FMarkRemoved = false;
                FBatch[FBatchSize] = word;
                if (++FBatchSize == kBatchPieces)
                    HandOn();
            } else {
                OnWord(word, spaces, wordBits | BitsOf(word[0]));
                UpdatePlain();
            }
            spaces = 0;
        }
        spaces += separator > 0;
        at += separator;
    }
    FSpaces = spaces;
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
        Emit(word);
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
        EmitPart(word.substr(start, at - start), lowerSecond);
        start = at;
        lowerSecond = word[at + 1] == 'S';
        at += 2;
    }
    EmitPart(word.substr(start), lowerSecond);
}

void TSentencePieces::EmitPart(std::string_view part, bool lowerSecond)
{
    if (part.empty())
        return;
    if (!lowerSecond)
        return Emit(part);
    FPiece.assign(part);
    FPiece[1] = 's';
    Emit(FPiece);
}

void TSentencePieces::EmitCopy(std::string_view piece)
{
    FCopied |= uint64_t{1} << FBatchSize;
    FCopyAt[FBatchSize] = FCopies.size();
    FCopies += piece;
    FBatch[FBatchSize] = std::string_view(FCopies).substr(FCopyAt[FBatchSize]);
    if (++FBatchSize == kBatchPieces)
        HandOn();
}

void TSentencePieces::HandOn()
{
    if (FBatchSize == 0)
        return;
    // The copies were appended one after another: their texts are found only now that none moves.
    for (uint64_t copied = FCopied; copied != 0; copied &= copied - 1) {
        const size_t k = static_cast<size_t>(std::countr_zero(copied));
        FBatch[k] = std::string_view(FCopies).substr(FCopyAt[k], FBatch[k].size());
    }
    (*FSink)(TBatch(FBatch.data(), FBatchSize));
    FBatchSize = 0;
    FCopied = 0;
    FCopies.clear();
}
