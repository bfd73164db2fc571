// Word families: which words WordNet relates are shown to a learner as one family, and which of them
// heads it. Two words join when WordNet links them by derivation and they share their stem as a
// learner sees it (SharesStem), or when one is the other behind a negative prefix and WordNet says so
// (NegativeBase). Tested by tests/unWordNet/FamilyTableTest.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The shortest stem two related words must share.
inline constexpr size_t kShortestStem = 3;
/// The most letters the shorter word may change at its end where the longer one goes on.
inline constexpr size_t kMostChangedLetters = 2;

/// Whether `a` and `b` begin alike as a learner would see it: they share their first letters, at
/// least kShortestStem of them and all of the shorter word but its last kMostChangedLetters at most
/// (happy: happiness; decide: decision; able: ability; not die: death, nor receive: reception).
bool SharesStem(std::string_view a, std::string_view b);

/// `word` without its negative prefix (un-, in-, im- before b, m, p; il- before l; ir- before r; dis-;
/// non- and "non-"), when the rest is at least kShortestStem letters long; else empty.
std::string_view NegativeBase(std::string_view word);

/// Gathers the words and the links between them, and makes the families.
class TFamilyBuilder {
public:
    /// Notes `word` with its tag count (how common it is), for choosing headwords.
    void AddWord(const std::string &word, uint32_t tagCount);
    /// Joins `a` and `b` in one family when they share their stem (SharesStem); whether it did.
    bool LinkDerived(const std::string &a, const std::string &b);
    /// Joins `prefixed` to `base` when NegativeBase(prefixed) is `base`; whether it did.
    bool LinkNegative(const std::string &prefixed, const std::string &base);
    /// Every word of a family of two or more with its family's headword: the shortest member, then the
    /// most tagged, then the first in byte order.
    std::map<std::string, std::string> Heads() const;

private:
    const std::string &Root(const std::string &word) const;
    void Join(const std::string &a, const std::string &b);

    std::map<std::string, uint32_t> FTagCounts;
    mutable std::map<std::string, std::string> FParent;  // union-find over the linked words
};
