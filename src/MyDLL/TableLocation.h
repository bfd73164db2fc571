// Where the library looks for its base-form table, and loading the first one that exists.
#ifndef MYDLL_TABLELOCATION_H
#define MYDLL_TABLELOCATION_H

#include "MyDLL/BaseFormTable.h"

#include <string>
#include <vector>

namespace mydll {

// File name of the table; the build writes it beside libMyDLL.so.
inline constexpr char kTableFileName[] = "MyDLL-baseforms.bin";

// Empty when one of `paths` exists; otherwise the message that names every path looked at.
std::string MissingTableReport(const std::vector<std::string> &paths);

// Loads the first of `paths` that exists. Throws ETableError naming every path when none exists,
// or naming the one that exists when it cannot be read or is not a table.
TBaseFormTable LoadFirstTable(const std::vector<std::string> &paths);

}  // namespace mydll

#endif
