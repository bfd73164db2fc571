// Excerpts: how much of a long sentence or word the profile shows. A sentence longer than
// kLongestShownSentence characters is shown as about that many characters around its word, cut at
// word boundaries, and a word longer than kLongestShownWord characters is shown cut; "…" stands
// where the text was cut. The reports and the window show their texts through these, so that what
// a hostile line costs them stays bounded. Tested by tests/unProfile/ExcerptTest.cpp.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "unProfile/ProfileText.h"

/// The most characters of a sentence shown whole; a longer one is shown as an excerpt of about as many.
inline constexpr size_t kLongestShownSentence = 300;
/// The most characters of a word shown whole; a longer one is shown cut (it is counted whole).
inline constexpr size_t kLongestShownWord = 100;
/// What stands where a text was cut: "…" in UTF-8.
inline constexpr std::string_view kCutMark = "\xE2\x80\xA6";

/// The part of a text that is shown: its bytes [Begin, End), with kCutMark before them when
/// CutBefore and after them when CutAfter.
struct TExcerpt {
    size_t Begin = 0;
    size_t End = 0;
    bool CutBefore = false;
    bool CutAfter = false;

    /// The shown bytes of `text`, the text this excerpt was made of.
    std::string_view Of(std::string_view text) const { return text.substr(Begin, End - Begin); }
};

/// The part of `sentence` shown for its word at bytes [wordBegin, wordEnd): the whole sentence when
/// it has at most `most` characters, else about `most` characters around the word (the word from its
/// start when it is longer itself), cut after and before a blank where one is near. Characters are
/// counted as UTF-8 when `utf8`, else one a byte; a cut never falls inside a character.
TExcerpt SentenceExcerpt(std::string_view sentence, size_t wordBegin, size_t wordEnd, bool utf8,
                         size_t most = kLongestShownSentence);
/// The most characters shown of `sentence` with its word of `wordBytes` bytes, when the sentence is
/// shown with `words` words: kLongestShownSentence (a sentence no longer is shown whole), or fewer
/// when more than a few words share a long sentence (so that all their excerpts together show each
/// of its bytes about twice at most), but never so few that a word of up to kLongestShownWord
/// characters is cut.
size_t ExcerptLength(std::string_view sentence, bool utf8, size_t wordBytes, size_t words);
/// The part of `word` shown: the whole word when it has at most kLongestShownWord characters,
/// else its first ones.
TExcerpt WordExcerpt(std::string_view word, bool utf8);
/// The first place at or after `from` where `word` stands in `sentence`, not inside a longer word
/// (as the new-word places of ProfileText.h are found); npos when there is none.
size_t FindWholeWord(std::string_view sentence, std::string_view word, size_t from = 0);

/// A sentence as the profile shows it: the part shown and the places of its new words in that
/// part, counted from its start.
struct TShownSentence {
    TExcerpt Part;
    std::vector<TByteSpan> Spans;
};
/// How `sentence` is shown with its new words `newWordList` (`oneWord`: see NewWordSpans): around
/// the first of them, which stands at `firstAt` when that is known (else npos: it is looked for),
/// in at most `most` characters (SentenceExcerpt). `shown` keeps its memory from sentence to sentence.
void ShowSentence(std::string_view sentence, std::string_view newWordList, bool oneWord, bool utf8,
                  size_t firstAt, TShownSentence &shown, size_t most = kLongestShownSentence);
