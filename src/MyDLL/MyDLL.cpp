// The three C entry points of libMyDLL.so over one process-wide base-form table.
// The table is looked for beside the library file, then at the path fixed when the build was configured.
// Tested by mydll_entry_test.cpp.
#include "MyDLL/MyDLL.h"

#include "MyDLL/BaseForm.h"
#include "MyDLL/TableLocation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <string>

namespace {

std::optional<mydll::TBaseFormTable> gTable;

// The table beside this library file, then the one in the build folder it was configured for.
std::vector<std::string> TablePaths()
{
    std::vector<std::string> paths;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&LoadArrays), &info) != 0 && info.dli_fname != nullptr) {
        std::error_code error;
        const auto library = std::filesystem::absolute(info.dli_fname, error);
        if (!error)
            paths.push_back((library.parent_path() / mydll::kTableFileName).string());
    }
    if (paths.empty() || paths.front() != MYDLL_TABLE_PATH)
        paths.emplace_back(MYDLL_TABLE_PATH);
    return paths;
}

void WriteCounted(std::string_view text, unsigned char *result)
{
    const std::size_t n = text.size() < mydll::kMaxWordLength ? text.size() : mydll::kMaxWordLength;
    result[0] = static_cast<unsigned char>(n);
    std::memcpy(result + 1, text.data(), n);
}

[[noreturn]] void EndProcess(const std::string &message)
{
    std::fprintf(stderr, "libMyDLL: %s\n", message.c_str());
    std::fflush(nullptr);
    std::_Exit(1);
}

// A program linked to the library does not start without its table: checked as the library loads,
// before the program shows anything or reads any input.
__attribute__((constructor)) void CheckTableAtLoad()
{
    if (const std::string missing = mydll::MissingTableReport(TablePaths()); !missing.empty())
        EndProcess(missing);
}

}  // namespace

extern "C" {

// Without its table the library would only echo words back, so a missing or damaged table ends the
// process at once with a message naming the file, before any result is produced.
void LoadArrays(void)
{
    if (gTable)
        return;
    try {
        gTable.emplace(mydll::LoadFirstTable(TablePaths()));
    } catch (const mydll::ETableError &e) {
        EndProcess(e.what());
    }
}

void DeInflection(const char *word, unsigned char *result)
{
    if (result == nullptr)
        return;
    if (word == nullptr) {
        result[0] = 0;
        return;
    }
    // Looks no further than one byte past the longest word the table can hold.
    const std::size_t length = strnlen(word, mydll::kMaxWordLength + 1);
    const std::string_view text(word, length);
    WriteCounted(gTable ? mydll::FindBaseForm(*gTable, text) : text, result);
}

void FreeArrays(void)
{
    gTable.reset();
}

}  // extern "C"
