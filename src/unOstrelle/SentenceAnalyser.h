// TSentenceAnalyser: the engine's sentence analysis. Takes the sentence lines of a text, normalises
// and splits each sentence, classifies each piece (skipped, contraction, word), looks the words up
// on the base word list as they stand and in the lemmatiser's base form, and appends one mark or
// index record per sentence. It remembers each distinct piece's verdict. TOstrelle owns one, and
// one more for each thread that marks blocks of its inputs; they share the word lists, the
// lemmatiser, whose tables TOstrelle keeps loaded, and the threads' analyses share what they
// remember (TSharedVerdicts).
// Tested by tests/unOstrelle/TokenizeTest.cpp and, through TOstrelle, tests/unOstrelle/EngineTest.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "unOstrelle/Lemmatiser.h"
#include "unOstrelle/MarkTypes.h"
#include "unOstrelle/PieceMemo.h"
#include "unOstrelle/RecordList.h"
#include "unOstrelle/SentencePieces.h"
#include "unOstrelle/SharedPieceMemo.h"
#include "unOstrelle/TextEncoding.h"
#include "unOstrelle/WordList.h"

/// What the analyses of several threads remember together: the verdict on each piece, and for the
/// words not on the list as they stand, in lower case, their base form (the verdict's entry) and
/// whether they are new.
struct TSharedVerdicts {
    /// Room for 7 pieces in 10 of `pieceSlots` slots, and half as many lower-case words.
    explicit TSharedVerdicts(size_t pieceSlots);
    /// The piece slots for inputs of `inputBytes` bytes in all, or of a few MB when that is 0 (not known).
    static size_t PieceSlotsFor(uint64_t inputBytes);
    /// The base forms of the queries' words that an analysis remembered here (see TKnownBaseForms).
    void KnownBaseForms(std::span<TBaseFormQuery> queries) const;
    TSharedPieceMemo Pieces;
    TSharedPieceMemo LowerWords;
};

class TSentenceAnalyser {
public:
    /// `lemmatiser`'s tables must stay loaded while the analyser lives. With `shared`, verdicts are
    /// looked for there first and remembered there while it has room.
    TSentenceAnalyser(const TLemmatiser &lemmatiser, std::shared_ptr<const THashedStringList> wordList,
                      std::shared_ptr<const THashedStringList> ignoreList,
                      std::shared_ptr<TSharedVerdicts> shared = nullptr);
    TSentenceAnalyser(const TSentenceAnalyser &) = delete;
    TSentenceAnalyser &operator=(const TSentenceAnalyser &) = delete;

    /// Looks for verdicts in `shared` first from now on, and remembers them there while it has room.
    void ShareVerdicts(std::shared_ptr<TSharedVerdicts> shared) { FShared = std::move(shared); }
    /// How the sentences to come are read (their typographic marks are read as ASCII ones by it).
    void SetEncoding(TTextEncoding encoding) { FEncoding = encoding; }

    /// Marks every sentence line of `text` (of the file `path`, lines counted from `firstLineNo`)
    /// and appends their records, in the form `options` selects, to `records`. `observer`, when
    /// set, sees each sentence before its record is made. Returns the lines of `text`.
    size_t MarkText(std::string_view text, const std::string &path, size_t firstLineNo,
                    const TMarkOptions &options, const TSentenceObserver &observer, TRecordList &records);
    /// Analyses `sentence` (which `info.Sentence` need not hold): sets info's SenLen and
    /// NewWordCount, appends the new words to its NewWordList and their pieces' numbers to its NewWordSlots.
    void MarkSentence(std::string_view sentence, TSentInfo &info);
    /// Splits `sentence` and puts the token of every piece into Tokens(); returns the length in words.
    int32_t Tokenize(const std::string &sentence);
    /// The tokens of the sentence that Tokenize analysed last ("_" for a skipped piece).
    const TStringList &Tokens() const { return FTokens; }

private:
    /// Splits `sentence` into pieces and hands the verdict of each to `onPiece`, in order; returns
    /// the length in words (the pieces, plus one for each contraction).
    template <class TOnPiece> int32_t Analyse(std::string_view sentence, TOnPiece &&onPiece);
    /// The verdict on one piece of a split sentence: its token, whether it is a contraction and
    /// whether the token is new. Answered from the pieces seen before when it can be (`memo`: the
    /// shared memo, or this analyser's own when there is none); `hash` is TPieceMemo::Hash(piece).
    template <class TMemo> TPieceVerdict VerdictOf(const TMemo &memo, std::string_view piece, uint64_t hash);
    /// Cleans and classifies a piece not found among those seen before, and remembers its verdict.
    TPieceVerdict ClassifyAndRemember(std::string_view piece, uint64_t hash);
    /// Whether a token that is not skipped is missing from the word list, as it stands and as its base form.
    bool IsNewWord(const std::string &word);
    /// Whether a cleaned piece counts towards the length but is never looked up.
    bool IsSkipped(const std::string &piece) const;

    TLemmatiser FLemmatiser;
    std::shared_ptr<const THashedStringList> FWordList;    // the base word list
    std::shared_ptr<const THashedStringList> FIgnoreList;  // words that are never looked up
    TTextEncoding FEncoding = TTextEncoding::EightBit;     // of the input being marked
    TSentInfo FSentInfo;                                   // the sentence being marked
    TStringList FTokens;      // tokens of the sentence that Tokenize analysed ("_" for a skipped piece)
    std::string FMapped;      // a sentence with its typographic marks mapped
    TSentencePieces FPieces;  // splits the sentences
    // A piece always gets the same verdict for one engine (its word lists and lemmatiser never
    // change), so the verdicts of pieces seen before are kept instead of working them out again;
    // the lemmatiser is then asked once for each distinct piece not found as it stands. These
    // memos are this analyser's own; with shared ones they keep what those have no room for.
    std::shared_ptr<TSharedVerdicts> FShared;
    TPieceMemo FPieceMemo;
    TPieceMemo FLowerWordMemo;  // for a word not on the list as it stands, in lower case: whether it is new
};
