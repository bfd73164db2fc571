// Looking up a family's headword.
#include "unWordNet/FamilyTable.h"

TFamilyTable TFamilyTable::Load(const std::string &path)
{
    // The family magic makes Load refuse a file of any other table kind.
    return TFamilyTable(TKeyedTable::Load(path, kMagic, "family table"));
}

TFamilyTable TFamilyTable::FromBytes(std::string bytes, const std::string &path)
{
    return TFamilyTable(TKeyedTable::FromBytes(std::move(bytes), path, kMagic, "family table"));
}

std::string_view TFamilyTable::Head(std::string_view baseForm) const
{
    const std::optional<std::string_view> head = FTable.Find(baseForm);
    // An empty payload also counts as no head. The result may view baseForm itself, so it lives
    // only as long as the caller's string.
    return head && !head->empty() ? *head : baseForm;
}
