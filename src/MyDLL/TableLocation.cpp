// The table's place beside the library file. Tested by mydll_table_test.cpp.
#include "MyDLL/TableLocation.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace mydll {

// Each step reports through `error` and does not throw. If making the path absolute or resolving
// it fails, the raw `libraryFile` is kept, so a bare name such as "libX.so" gives just `fileName`.
std::string TablePathBeside(const std::string &libraryFile, const char *fileName)
{
    std::error_code error;
    std::filesystem::path library = std::filesystem::absolute(libraryFile, error);
    if (!error)
        library = std::filesystem::weakly_canonical(library, error);
    if (error)
        library = libraryFile;
    return (library.parent_path() / fileName).string();
}

std::string FileHolding(const void *address)
{
    Dl_info info{};
    // dladdr returns 0 when no loaded object holds `address`, and then the result is empty.
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    return info.dli_fname;
}

}  // namespace mydll
