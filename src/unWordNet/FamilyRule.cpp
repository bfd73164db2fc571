// The stem rule, the negative prefixes and the union of linked words into families.
#include "unWordNet/FamilyRule.h"

#include <algorithm>
#include <tuple>

// Counts the letters the two words share from their start, then asks for at least kShortestStem of
// them, with the shorter word losing at most kMostChangedLetters from its end. decide and decision
// share "deci", 4 of 6 letters, and 4 + 2 reaches 6, so they pass; receive and reception share 4
// of 7 and fail.
bool SharesStem(std::string_view a, std::string_view b)
{
    const size_t shorter = std::min(a.size(), b.size());
    size_t common = 0;
    while (common < shorter && a[common] == b[common])
        ++common;
    return common >= kShortestStem && common + kMostChangedLetters >= shorter;
}

std::string_view NegativeBase(std::string_view word)
{
    struct TPrefix {
        std::string_view Text;
        std::string_view Before;  // the letters the rest must begin with; empty: any
    };
    // Order matters: "non-" is tried before "non" so the hyphen goes too. im, il and ir only strip
    // before their listed letters, so impossible gives possible, while imagine matches no prefix
    // and gives empty.
    static constexpr TPrefix kPrefixes[] = {{"non-", ""},  {"non", ""}, {"dis", ""}, {"un", ""},
                                            {"im", "bmp"}, {"il", "l"}, {"ir", "r"}, {"in", ""}};
    for (const TPrefix &prefix : kPrefixes) {
        // The length check leaves at least kShortestStem letters after the prefix, so rest[0]
        // below exists.
        if (!word.starts_with(prefix.Text) || word.size() < prefix.Text.size() + kShortestStem)
            continue;
        const std::string_view rest = word.substr(prefix.Text.size());
        if (prefix.Before.empty() || prefix.Before.find(rest[0]) != std::string_view::npos)
            return rest;
    }
    // A non-empty result is a view into `word`, so it lives only as long as the caller's string.
    return {};
}

void TFamilyBuilder::AddWord(const std::string &word, uint32_t tagCount)
{
    FTagCounts[word] += tagCount;
}

const std::string &TFamilyBuilder::Root(const std::string &word) const
{
    auto at = FParent.find(word);
    // A word not seen before becomes its own root; FParent is mutable, so this const lookup may
    // add entries.
    if (at == FParent.end())
        at = FParent.emplace(word, word).first;
    if (at->second == word)
        return at->first;
    const std::string &root = Root(at->second);
    // Path compression: each word on the path now points straight at the root, so later lookups
    // take one step.
    at->second = root;
    return root;
}

void TFamilyBuilder::Join(const std::string &a, const std::string &b)
{
    const std::string rootA = Root(a), rootB = Root(b);
    // Hangs rootA's whole family under rootB; equal roots mean the two words are already one
    // family.
    if (rootA != rootB)
        FParent[rootA] = rootB;
}

bool TFamilyBuilder::LinkDerived(const std::string &a, const std::string &b)
{
    if (a == b || !SharesStem(a, b))
        return false;
    Join(a, b);
    return true;
}

bool TFamilyBuilder::LinkNegative(const std::string &prefixed, const std::string &base)
{
    if (base.empty() || NegativeBase(prefixed) != base)
        return false;
    Join(prefixed, base);
    return true;
}

std::map<std::string, std::string> TFamilyBuilder::Heads() const
{
    std::map<std::string, std::vector<std::string>> members;
    // Groups every linked word under its root. Root only rewrites parent values here, since every
    // key already exists, so the walk over FParent goes on undisturbed.
    for (const auto &item : FParent)
        members[Root(item.first)].push_back(item.first);
    const auto tagCount = [this](const std::string &word) {
        const auto found = FTagCounts.find(word);
        return found == FTagCounts.end() ? 0u : found->second;
    };
    std::map<std::string, std::string> heads;
    for (const auto &[root, family] : members) {
        // Families of one get no entry, so TFamilyTable::Head falls back to the word itself.
        if (family.size() < 2)
            continue;
        const std::string &head =
            *std::min_element(family.begin(), family.end(), [&](const auto &x, const auto &y) {
                // Compares (length, minus tag count, word), so the shortest word wins. Between two
                // five-letter words tagged 10 and 3, the one tagged 10 wins. int64_t keeps the
                // negated count from wrapping.
                return std::make_tuple(x.size(), -static_cast<int64_t>(tagCount(x)), x) <
                    std::make_tuple(y.size(), -static_cast<int64_t>(tagCount(y)), y);
            });
        for (const std::string &word : family)
            heads[word] = head;
    }
    return heads;
}
