// TDefinitionTable: the short WordNet definition of a word, with its part of speech, from the
// definition table the build makes (MyDLL-definitions.bin beside the lemmatiser). Per word the
// table holds the defining sense of each of its parts of speech (see DefinitionRule.h) and, for an
// inflected form on WordNet's exception lists, its base forms; names of the shipped names list are
// left out. Tested by tests/unWordNet/DefinitionTableTest.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MyDLL/TableFormat.h"
#include "unWordNet/KeyedTable.h"

/// "n.", "v.", "adj." or "adv.".
const char *PartOfSpeechAbbreviation(mydll::TPartOfSpeech pos);

/// A word's short definition: a view into its table.
struct TDefinition {
    mydll::TPartOfSpeech Pos = mydll::TPartOfSpeech::Noun;
    std::string_view Text;
};

/// What the table holds of one word (for the generator and the tests).
struct TDefinitionRecord {
    struct TSenseOf {
        mydll::TPartOfSpeech Pos;
        uint32_t Count;    // the sense's tag count
        std::string Text;  // its short definition
    };
    std::vector<TSenseOf> Senses;  // the defining sense of each part of speech the word has one in
    std::vector<std::pair<mydll::TPartOfSpeech, std::string>> IrregularBases;  // from the exception lists
};

/// The payload that stores `record` in the table.
std::string DefinitionPayload(const TDefinitionRecord &record);

class TDefinitionTable {
public:
    static constexpr TTableMagic kMagic = {'O', 's', 't', 'D', 'e', 'f', 's', '1'};

    /// Loads and checks the table file at `path`; throws EKeyedTableError naming it.
    static TDefinitionTable Load(const std::string &path);
    /// Checks `bytes` as such a file; `path` only names them in errors.
    static TDefinitionTable FromBytes(std::string bytes, const std::string &path);

    /// The short definition of `word` (in any letter case), whose base form the lemmatiser gave as
    /// `baseForm` (empty: the word itself): that of the base form's most tagged defining sense, ties
    /// by part of speech (noun, verb, adjective, adverb). When the base form differs from the word and
    /// only some parts of speech lead from one to the other (howled: the verb howl; leaves: the noun
    /// leaf), only their senses count. Nothing for a word the table lacks. Never allocates.
    std::optional<TDefinition> Find(std::string_view word, std::string_view baseForm) const;
    /// The number of words the table holds, and its size in bytes.
    uint32_t Size() const { return FTable.Size(); }
    size_t Bytes() const { return FTable.Bytes(); }

private:
    explicit TDefinitionTable(TKeyedTable table) : FTable(std::move(table)) { }
    TKeyedTable FTable;
};
