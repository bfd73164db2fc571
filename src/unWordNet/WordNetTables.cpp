// The WordNet tables beside the lemmatiser library.
#include "unWordNet/WordNetTables.h"

#include "MyDLL/MyDLL.h"
#include "MyDLL/TableLocation.h"

std::string WordNetTablePath(const char *fileName)
{
    // The tables lie in the folder of the file that holds DeInflection's code, so one lookup
    // serves every place that library is put.
    return mydll::TablePathBeside(mydll::FileHolding(reinterpret_cast<const void *>(&DeInflection)),
                                  fileName);
}

TDefinitionTable LoadDefinitionTable()
{
    return TDefinitionTable::Load(WordNetTablePath(kDefinitionTableFileName));
}

TFamilyTable LoadFamilyTable()
{
    return TFamilyTable::Load(WordNetTablePath(kFamilyTableFileName));
}
