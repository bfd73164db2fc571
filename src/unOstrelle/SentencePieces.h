// TSentencePieces: the pieces of a sentence, in one pass over its bytes. It gives the pieces that
// these steps give, without building any of their texts:
//   1. each of ( ) [ ] < > / \, the GBK double dash 0xA1 0xAA 0xA1 0xAA and "---" becomes a
//      space, and the characters of code 0..32 are trimmed from both ends;
//   2. a space is put at both ends, a mark of , . ? ! ; : ' " standing alone between two spaces
//      is removed (the space behind a removed mark is used up, so of marks separated by single
//      spaces every other one goes), and the ends are trimmed again;
//   3. a space is put in front of every "'s" or "'S", which becomes "'s";
//   4. runs of spaces become one space and the text is split at the spaces: an empty text gives
//      one empty piece.
// The sentence may arrive in parts of any size: the scanner holds only the piece being read, the
// pieces that the end of the sentence may still trim (control characters at the end of the last
// one) and a batch of at most kBatchPieces pieces that it hands on together.
// Tested by tests/unOstrelle/SentencePiecesTest.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class TSentencePieces {
public:
    using TBatch = std::span<const std::string_view>;
    /// Receives the pieces some at a time, in order (never an empty batch); the texts of a batch
    /// are valid only during the call.
    class TSink {
    public:
        template <class F>
        requires(!std::is_same_v<std::remove_cv_t<F>, TSink>) TSink(F &receiver)
            : FReceiver(&receiver), FCall([](void *r, TBatch pieces) { (*static_cast<F *>(r))(pieces); })
        {
        }
        void operator()(TBatch pieces) const { FCall(FReceiver, pieces); }

    private:
        void *FReceiver;
        void (*FCall)(void *, TBatch);
    };
    static constexpr size_t kBatchPieces = 64;

    /// Reads the next bytes of the sentence; the pieces known to be complete go to `sink`.
    void Feed(std::string_view bytes, TSink sink);
    /// Ends the sentence: its remaining pieces go to `sink`, and the scanner is ready for the next one.
    void Finish(TSink sink);
    /// Feed of the whole `sentence`, then Finish.
    void Split(std::string_view sentence, TSink sink);
    // When the sink raises, the error goes on to the caller and the rest of that sentence is
    // dropped: the scanner is ready for the next one.

private:
    /// Keeps back, from a run of words, the words whose control characters the end of the text
    /// may trim: drops the words of control characters only before the first other word, and
    /// strips that word's leading ones; holds the last word when it ends in control characters,
    /// and the words of control characters only behind it, until another word shows they are
    /// not at the end.
    class TEndTrim {
    public:
        /// Whether a word without control characters may go on at once, as nothing is held.
        bool PassesWithoutControl();
        /// Whether a word without control characters would pass unchanged.
        bool Idle() const { return FStarted && !FHolding && FBlankWords.empty(); }
        /// Whether a word with a character above code 32 has been seen.
        bool Started() const { return FStarted; }
        template <class Next> void Word(std::string_view word, size_t spacesBefore, Next &&next);
        template <class Next> void Finish(Next &&next);

    private:
        template <class Next> void Release(Next &&next);

        bool FStarted = false;  // a word with a character above code 32 has been seen
        bool FHolding = false;  // FHeld is such a word that ends in control characters
        std::string FHeld;
        size_t FHeldSpaces = 0;
        std::string FBlankText;                              // the held words of control characters only
        std::vector<std::pair<size_t, size_t>> FBlankWords;  // their lengths and spaces before them
    };

    /// The steps of Feed, Finish and Split.
    void FeedBytes(std::string_view bytes, TSink sink);
    void FinishSentence(TSink sink);
    /// Drops everything held of the sentence in progress.
    void Restart();
    /// Calls `step`; when it raises, restarts and raises on.
    template <class Step> void RestartingOnError(Step &&step)
    {
        try {
            step();
        } catch (...) {
            Restart();
            throw;
        }
    }
    /// Reads words (runs of bytes between separators) from `text`, up to where more bytes are
    /// needed to tell them (all of it when `final`); returns how many bytes it used.
    size_t ScanWords(std::string_view text, bool final);
    // The words of each step, with the number of spaces in front of them and what kinds of
    // bytes they hold.
    /// A word of step 1.
    void OnWord(std::string_view word, size_t spacesBefore, unsigned bits);
    /// A word left after the trim of step 1: dropped when it is a lone mark.
    void OnTrimmedWord(std::string_view word, size_t spacesBefore, unsigned bits);
    /// A word left after step 2: cut before every "'s".
    void OnKeptWord(std::string_view word, unsigned bits);
    /// Adds a piece to the batch; a piece outside the bytes of the call in progress is copied.
    void Emit(std::string_view piece)
    {
        const uintptr_t offset =
            reinterpret_cast<uintptr_t>(piece.data()) - reinterpret_cast<uintptr_t>(FBytes.data());
        if (offset > FBytes.size() || piece.size() > FBytes.size() - offset)
            return EmitCopy(piece);
        FBatch[FBatchSize] = piece;
        if (++FBatchSize == kBatchPieces)
            HandOn();
    }
    void EmitCopy(std::string_view piece);
    /// Emit of a part of a word that "'s" cuts (nothing when empty); `lowerSecond` when it begins with "'S".
    void EmitPart(std::string_view part, bool lowerSecond);
    /// Gives the last pieces of the sentence (one empty piece when it has none) and starts afresh.
    void EndSentence();
    /// Gives the batch to the sink and empties it.
    void HandOn();
    /// Whether every end trim passes the words on at once.
    void UpdatePlain() { FPlainWords = FFirstTrim.Idle() && FSecondTrim.Idle(); }

    const TSink *FSink = nullptr;  // the sink of the call in progress
    std::string_view FBytes;       // the bytes of the call in progress
    std::string FCarry;            // bytes of a word, or of a possible separator, cut by the end of a part
    size_t FSpaces = 0;            // separators since the last word
    bool FMarkRemoved = false;     // the last word after the first trim was a removed lone mark
    bool FPlainWords = false;      // UpdatePlain
    TEndTrim FFirstTrim, FSecondTrim;
    std::string FPiece;  // a piece whose "'S" became "'s"
    std::array<std::string_view, kBatchPieces> FBatch;
    size_t FBatchSize = 0;
    uint64_t FCopied = 0;  // bit i: FBatch[i] is a copy, at FCopyAt[i] in FCopies
    std::array<size_t, kBatchPieces> FCopyAt = {};
    std::string FCopies;
};
