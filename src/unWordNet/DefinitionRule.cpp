// The choice of a word's defining sense and the cut of its gloss.
#include "unWordNet/DefinitionRule.h"

#include <algorithm>
#include <cctype>

bool IsOffensiveGloss(std::string_view gloss)
{
    // The gloss is lower-cased on a copy, byte by byte.
    std::string lower(gloss);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // These are substring matches, so a marker inside a longer word (such as "inoffensive") also
    // marks the gloss.
    for (const char *marker : {"offensive", "slur", "obscene", "vulgar", "derogatory"})
        if (lower.find(marker) != std::string::npos)
            return true;
    return false;
}

std::string ShortDefinition(std::string_view gloss)
{
    // Without `; "`, find gives npos and substr keeps the whole gloss. For example, `move by
    // wings; "birds fly"` gives `move by wings`.
    std::string_view text = gloss.substr(0, gloss.find("; \""));
    // Every byte up to and including the space is trimmed from both ends, so tabs and newlines go
    // too.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return std::string(text);
}

std::optional<TSense> BestSense(const std::vector<TSense> &senses)
{
    const TSense *best = nullptr;
    for (const TSense &sense : senses) {
        // ShortDefinition is computed here only to test that it is not empty.
        if (IsOffensiveGloss(sense.Gloss) || ShortDefinition(sense.Gloss).empty())
            continue;
        // With counts 3 (sense 2) and 3 (sense 1), sense 1 wins; with counts 0 and 5, the count of
        // 5 wins whatever its number.
        if (best == nullptr || sense.Count > best->Count ||
            (sense.Count == best->Count && sense.Number < best->Number))
            best = &sense;
    }
    if (best == nullptr)
        return std::nullopt;
    return *best;
}
