// Layout of the base-form table file shared by its generator and the library's loader.
// The file is a header, an open-addressing hash index of 32-bit record offsets, and a pool of records.
#ifndef MYDLL_TABLEFORMAT_H
#define MYDLL_TABLEFORMAT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ComFunc/ByteHash.h"

namespace mydll {

// Longest word or base form the library hands back (the caller's buffer holds a length byte and 67 bytes).
inline constexpr std::size_t kMaxWordLength = 67;

// Parts of speech, in the order in which the lemmatiser prefers them when all else is equal.
enum class TPartOfSpeech : std::uint8_t { Noun = 0, Verb = 1, Adjective = 2, Adverb = 3 };
inline constexpr int kPartOfSpeechCount = 4;

// Bit of an entry's lemma mask that says the word is a lemma of `pos`.
constexpr std::uint8_t LemmaBit(TPartOfSpeech pos)
{
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(pos));
}

// Facts about a word that WordNet gives besides its lemmas, kept in a record's flags byte.
enum TWordFlag : std::uint8_t {
    // An adjective that has degrees: WordNet lists irregular degrees of it or a quality noun in -ness.
    kGradable = 1,
    // Every sense of the word is written with a capital letter: a name or an abbreviation.
    kName = 2,
    // A function word (pronoun, determiner, preposition, conjunction) that no rule reduces.
    kFunctionWord = 4,
    // A noun in -er derived from a verb: one who or that which does something (owner, cleaner).
    kAgentNoun = 8,
};

// "MyDLLbf5" with a byte-order probe: a table written on a host of another byte order is refused.
inline constexpr char kTableMagic[8] = {'M', 'y', 'D', 'L', 'L', 'b', 'f', '5'};
inline constexpr std::uint32_t kByteOrderProbe = 0x01020304u;
inline constexpr std::uint32_t kEmptySlot = 0xFFFFFFFFu;
// A used slot holds the pool offset of its record in its low kOffsetBits bits and the word's tag above them.
inline constexpr unsigned kOffsetBits = 24;
inline constexpr std::uint32_t kOffsetMask = (std::uint32_t{1} << kOffsetBits) - 1;
// The largest pool: its offsets stay below kOffsetMask, so no used slot reads as kEmptySlot.
inline constexpr std::uint32_t kMaxPoolSize = kOffsetMask;
// Tag counts above this are stored as this (WordNet's largest, that of "be", is about 17000).
inline constexpr std::uint32_t kMaxTagCount = 0xFFFFu;

// The file starts with this header, followed by SlotCount 32-bit slots and PoolSize bytes of records.
// A slot is kEmptySlot or the tag of a word (WordTag) joined to the pool offset of its record. The records
// lie in the pool in the order of their slots, one after the other from the pool's first byte to its last.
// A record:
//   [u8 n][n word bytes][u8 masks][u8 flags][4 x u16 tag counts][u8 k]
//   then k times [u8 part of speech][u8 m][m base-form bytes]
// The low four bits of masks are the lemma mask; the high four bits, shifted down, say for which parts of speech
// the exception list names the word itself among its base forms (offer: off or offer).
// The k base forms are the word's irregular base forms, each with the part of speech whose
// exception list gave it, in part-of-speech order and most preferred first within one part of speech.
// The flags are TWordFlag bits. The tag counts, one per part of speech in TPartOfSpeech order, say how often
// the word was tagged in a sense-tagged corpus, summed over its senses of that part of speech: a measure of how
// common the word is as a lemma of its own. Stored in host byte order, each at most kMaxTagCount.
struct TTableHeader {
    char Magic[8];
    std::uint32_t ByteOrder;
    std::uint32_t SlotCount;  // a power of two, at least 5/4 of the number of records
    std::uint32_t PoolSize;
    std::uint32_t RecordCount;
};
static_assert(sizeof(TTableHeader) == 24);

// The slot of a word is its hash (the shared byte-string hash) masked by SlotCount - 1, probed linearly.
inline std::uint64_t HashWord(std::string_view word)
{
    return HashBytes(word);
}

// The top eight bits of a word's hash, placed above the offset in its slot: a probe passes over the slots of
// most other words without reading their records.
inline std::uint32_t WordTag(std::uint64_t hash)
{
    return static_cast<std::uint32_t>(hash >> 56) << kOffsetBits;
}

}  // namespace mydll

#endif
