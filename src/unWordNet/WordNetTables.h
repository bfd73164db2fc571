// Where the worksheet's WordNet tables lie: beside the lemmatiser library, as its own table does,
// in the build folder and the installed private library folder alike; and loading them when a
// profile asks for them. Tested by tests/unWordNet/DefinitionTableTest.cpp.
#pragma once

#include <string>

#include "unWordNet/DefinitionTable.h"
#include "unWordNet/FamilyTable.h"

/// The table files' names.
inline constexpr char kDefinitionTableFileName[] = "MyDLL-definitions.bin";
inline constexpr char kFamilyTableFileName[] = "MyDLL-families.bin";

/// The path of the table `fileName` beside the lemmatiser library this program runs with.
std::string WordNetTablePath(const char *fileName);

/// The definition table and the family table beside the lemmatiser; throw EKeyedTableError naming
/// the file that cannot be read.
TDefinitionTable LoadDefinitionTable();
TFamilyTable LoadFamilyTable();
