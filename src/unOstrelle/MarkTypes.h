// What the engine's marking works with: the sentence being marked, the twelve option bytes, and
// the callbacks through which messages and marked sentences leave it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "unOstrelle/TextEncoding.h"

/// The sentence being marked.
struct TSentInfo {
    std::string Sentence;      // the line, trimmed
    int32_t SenLen = 0;        // length in words
    int32_t NewWordCount = 0;  // number of new words
    std::string NewWordList;   // new words joined by "|"
    std::string FileName;      // input file name without its folder
    /// For each new word, in order, the shared memo's number of its piece (TPieceVerdict::SharedSlot):
    /// within one run, two new words of one nonzero number are the same piece, so the same word.
    std::vector<uint32_t> NewWordSlots;
};

/// A marked sentence as a sentence observer sees it: views of the marker's bytes, valid during the call.
struct TMarkedSentence {
    TMarkedSentence() = default;
    /// Views of the texts of `info`.
    TMarkedSentence(const TSentInfo &info)
        : Sentence(info.Sentence), SenLen(info.SenLen), NewWordCount(info.NewWordCount),
          NewWordList(info.NewWordList), FileName(info.FileName), NewWordSlots(info.NewWordSlots)
    {
    }

    std::string_view Sentence;               // the line, trimmed
    int32_t SenLen = 0;                      // length in words
    int32_t NewWordCount = 0;                // number of new words
    std::string_view NewWordList;            // new words joined by "|"
    std::string_view FileName;               // input file name without its folder
    std::span<const uint32_t> NewWordSlots;  // as TSentInfo has them; may be empty (not known)
};

/// Twelve one-byte flags, 0 or 1; the bytes not named here are reserved.
struct TMarkOptions {
    uint8_t LineNo = 0;  // byte 0: running number in front of each saved record
    uint8_t AsIdx = 0;   // byte 1: index records instead of mark records
    uint8_t SenLen = 0;  // byte 2: mark records carry the sentence length
    uint8_t Reserved3to5[3] = {};
    uint8_t NewWordCount = 0;  // byte 6: mark records carry the number of new words
    uint8_t Reserved7to10[4] = {};
    uint8_t FileName = 0;  // byte 11: mark records carry the input file name
};
static_assert(sizeof(TMarkOptions) == 12);
static_assert(offsetof(TMarkOptions, AsIdx) == 1 && offsetof(TMarkOptions, SenLen) == 2);
static_assert(offsetof(TMarkOptions, NewWordCount) == 6 && offsetof(TMarkOptions, FileName) == 11);

/// A word lower-cased in A to Z whose lemmatiser's base form is asked for, and the answer.
struct TBaseFormQuery {
    std::string_view Lower;
    std::string Base;    // its base form, once Known
    bool Known = false;  // whether Base was found
};
/// Looks up the base forms of `queries` among those that marking found, fetching them ahead of
/// one another; a word that marking did not keep is left not Known.
using TKnownBaseForms = std::function<void(std::span<TBaseFormQuery> queries)>;

/// Receives the messages that the engine shows and survives ("Can't load ...", "Can't save results to ...").
using TMessageSink = std::function<void(const std::string &)>;

/// Sees every marked sentence, in record order: its record as MarkSentence left it (FileName still
/// set whatever the options say), the path given to ProcessFile, the sentence's line in that
/// file, counted from 1 as the line-file rule splits it, and the encoding the file was read in.
/// The sentence's texts are views that last only for the call.
using TSentenceObserver = std::function<void(const TMarkedSentence &sentence, const std::string &path,
                                             size_t lineNo, TTextEncoding encoding)>;
