// TFamilyTable: the headword of a word's family, from the family table the build makes
// (MyDLL-families.bin beside the lemmatiser; see FamilyRule.h for how families are made).
// Tested by tests/unWordNet/FamilyTableTest.cpp.
#pragma once

#include <string>
#include <string_view>

#include "unWordNet/KeyedTable.h"

class TFamilyTable {
public:
    static constexpr TTableMagic kMagic = {'O', 's', 't', 'F', 'a', 'm', 's', '1'};

    /// Loads and checks the table file at `path`; throws EKeyedTableError naming it.
    static TFamilyTable Load(const std::string &path);
    /// Checks `bytes` as such a file; `path` only names them in errors.
    static TFamilyTable FromBytes(std::string bytes, const std::string &path);

    /// The headword of the family of `baseForm` (lower case), a view into the table; `baseForm` itself
    /// when it belongs to no family of two or more.
    std::string_view Head(std::string_view baseForm) const;
    /// The number of words that belong to a family, and the table's size in bytes.
    uint32_t Size() const { return FTable.Size(); }
    size_t Bytes() const { return FTable.Bytes(); }

private:
    explicit TFamilyTable(TKeyedTable table) : FTable(std::move(table)) { }
    TKeyedTable FTable;
};
