// Loads the base-form table from the first of several candidate places.
// Tested by mydll_table_test.cpp.
#include "MyDLL/TableLocation.h"

#include <cerrno>
#include <sys/stat.h>

namespace mydll {

std::string MissingTableReport(const std::vector<std::string> &paths)
{
    std::string missing;
    for (const auto &path : paths) {
        struct stat info { };
        if (::stat(path.c_str(), &info) == 0 || errno != ENOENT)
            return std::string();
        missing += (missing.empty() ? "" : "\n") + std::string("cannot read base-form table \"") + path +
            "\": No such file or directory";
    }
    return missing.empty() ? "cannot read base-form table: no place to look for it" : missing;
}

TBaseFormTable LoadFirstTable(const std::vector<std::string> &paths)
{
    for (const auto &path : paths) {
        struct stat info { };
        if (::stat(path.c_str(), &info) != 0 && errno == ENOENT)
            continue;
        return TBaseFormTable::Load(path);
    }
    throw ETableError(MissingTableReport(paths));
}

}  // namespace mydll
