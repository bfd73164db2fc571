// Builds the bytes of a base-form table from lemmas and irregular forms (used by the generator and by tests).
#ifndef MYDLL_TABLEBUILDER_H
#define MYDLL_TABLEBUILDER_H

#include "MyDLL/TableFormat.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace mydll {

class TTableBuilder {
public:
    // Records `word` as a lemma of `pos`; words longer than kMaxWordLength or empty are ignored.
    void AddLemma(const std::string &word, TPartOfSpeech pos);
    // Appends `base` to the irregular base forms of `word` as a `pos`; a base equal to the word is only
    // noted as such, and a repeat within one part of speech or an over-long text is ignored.
    void AddIrregular(const std::string &word, const std::string &base, TPartOfSpeech pos);
    // Adds `count` to the sense-tag count of `word` as a `pos`; it is stored only if the word is in the table
    // for another reason, and saturates at kMaxTagCount.
    void AddTagCount(const std::string &word, TPartOfSpeech pos, std::uint32_t count);
    // Sets TWordFlag bits of `word`; a word flagged kFunctionWord is stored even if it is no lemma.
    void AddFlags(const std::string &word, std::uint8_t flags);
    // Serialises everything added so far into table-file bytes.
    std::string Build() const;

private:
    struct TEntry {
        std::uint8_t LemmaMask = 0;
        std::uint8_t ListsItselfMask = 0;
        std::uint8_t Flags = 0;
        std::uint32_t TagCounts[kPartOfSpeechCount] = {};
        std::vector<std::pair<TPartOfSpeech, std::string>> Irregular;
    };
    std::map<std::string, TEntry> FEntries;
};

}  // namespace mydll

#endif
