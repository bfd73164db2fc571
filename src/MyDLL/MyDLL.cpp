// The C entry points of libMyDLL.so over one process-wide base-form table, looked for beside the
// library file. The table is loaded by the first LoadArrays (or by a CheckArrays before it, which
// keeps what it checked for that LoadArrays), shared read-only by every user, and released by the
// FreeArrays that balances the last LoadArrays. Tested by mydll_entry_test.cpp.
#include "MyDLL/MyDLL.h"

#include "MyDLL/BaseForm.h"
#include "MyDLL/TableLocation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

namespace {

std::mutex gMutex;                            // guards the four below
std::optional<mydll::TBaseFormTable> gTable;  // loaded while gUsers > 0
// The table CheckArrays loaded while nobody held one; the next LoadArrays takes it over.
std::optional<mydll::TBaseFormTable> gChecked;
unsigned long gUsers = 0;  // LoadArrays calls not yet balanced by FreeArrays
std::string gProblem;      // the message CheckArrays returned last

// The table beside the file of this library. Named through one of the library's own variables, which no
// other loaded copy can stand in for.
std::string TablePath()
{
    return mydll::TablePathBeside(mydll::FileHolding(&gMutex));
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

}  // namespace

extern "C" {

const char *CheckArrays(void)
{
    const std::lock_guard<std::mutex> lock(gMutex);
    if (gTable || gChecked)
        return nullptr;
    try {
        gChecked.emplace(mydll::TBaseFormTable::Load(TablePath()));
        return nullptr;
    } catch (const mydll::ETableError &e) {
        gProblem = e.what();
        return gProblem.c_str();
    }
}

// Without its table the library would only echo words back, so a table that cannot be loaded ends
// the process with the message naming the file. After CheckArrays said it was there, the table is
// not read again.
void LoadArrays(void)
{
    const std::lock_guard<std::mutex> lock(gMutex);
    if (gUsers == 0 && gChecked) {
        gTable.emplace(std::move(*gChecked));
        gChecked.reset();
    } else if (gUsers == 0) {
        try {
            gTable.emplace(mydll::TBaseFormTable::Load(TablePath()));
        } catch (const mydll::ETableError &e) {
            EndProcess(e.what());
        }
    }
    ++gUsers;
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
    const std::lock_guard<std::mutex> lock(gMutex);
    if (gUsers == 0)
        return;
    if (--gUsers == 0)
        gTable.reset();
}

}  // extern "C"
