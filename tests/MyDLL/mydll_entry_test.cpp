// The C entry points: base forms of the real WordNet table, length limits, counted load/free cycles,
// threads sharing one load, and the table looked for beside the library file.
#include "MyDLL/MyDLL.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

// Calls DeInflection and decodes the length-prefixed result.
std::string BaseOf(const std::string &word)
{
    unsigned char result[68];
    std::memset(result, 0xEE, sizeof result);
    DeInflection(word.c_str(), result);
    return std::string(reinterpret_cast<const char *>(result + 1), result[0]);
}

class LoadedLemmatiser : public ::testing::Test {
protected:
    void SetUp() override { LoadArrays(); }
    void TearDown() override { FreeArrays(); }
};

struct TBaseCase {
    const char *Word;
    const char *Base;
};

const TBaseCase kBaseCases[] = {
    // regular and irregular nouns
    {"books", "book"},
    {"boxes", "box"},
    {"churches", "church"},
    {"cities", "city"},
    {"children", "child"},
    {"mice", "mouse"},
    {"women", "woman"},
    {"glasses", "glass"},
    {"criteria", "criterion"},
    // the candidate changing the word least wins over part-of-speech order
    {"nodes", "node"},
    {"envelopes", "envelope"},
    // verbs: regular, irregular, doubled final consonant
    {"walked", "walk"},
    {"hoping", "hope"},
    {"hopping", "hop"},
    {"went", "go"},
    {"was", "be"},
    {"stopped", "stop"},
    {"running", "run"},
    {"grabbed", "grab"},
    {"nodded", "nod"},
    // irregular forms win over the word's own lemma
    {"saw", "see"},
    {"left", "leave"},
    {"better", "good"},
    {"wedding", "wed"},
    // a word that is a lemma itself stays unless its rule-made base is tagged more often in WordNet
    {"number", "number"},
    {"after", "after"},
    {"matter", "matter"},
    {"forest", "forest"},
    {"gas", "gas"},
    {"physics", "physics"},
    {"morning", "morning"},
    {"ceiling", "ceiling"},
    {"works", "work"},
    {"arms", "arm"},
    {"used", "use"},
    {"lower", "low"},
    {"colder", "cold"},
    {"numbers", "number"},
    // an exception list that names the word itself too lets the more frequent word stay
    {"offer", "offer"},
    {"feed", "feed"},
    {"is", "be"},
    // adjectives
    {"bigger", "big"},
    {"sadder", "sad"},
    {"happiest", "happy"},
    {"larger", "large"},
    {"worst", "bad"},
    // words WordNet does not know, or that are their own only base form
    {"xyzzyq", "xyzzyq"},
    {"qwertys", "qwertys"},
    {"news", "news"},
    {"and", "and"},
    {"the", "the"},
    // capitals are taken as given: the table holds lower-case words only
    {"Dogs", "Dogs"},
    {"WENT", "WENT"},
    // bytes outside a to z never crash and come back unchanged
    {"\xe9t\xe9s", "\xe9t\xe9s"},
    {"123s", "123s"},
    {"a", "a"},
    {"", ""},
};

TEST_F(LoadedLemmatiser, GivesOneBaseFormPerWord)
{
    for (const auto &c : kBaseCases) {
        SCOPED_TRACE(c.Word);
        EXPECT_EQ(BaseOf(c.Word), c.Base);
    }
}

TEST_F(LoadedLemmatiser, CutsLongWordsTo67BytesAndNeverWritesPastTheBuffer)
{
    for (std::size_t length : {66u, 67u, 68u, 100u, 5000u}) {
        SCOPED_TRACE(length);
        const std::string word(length, 'k');
        unsigned char buffer[80];
        std::memset(buffer, 0xEE, sizeof buffer);
        DeInflection(word.c_str(), buffer);
        const std::size_t expected = length < 67 ? length : 67;
        EXPECT_EQ(buffer[0], expected);
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(buffer + 1), buffer[0]),
                  word.substr(0, expected));
        for (std::size_t i = 68; i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;
    }
    // A long inflected form is still cut, not lemmatised past the limit.
    const std::string longPlural = std::string(70, 'b') + "s";
    EXPECT_EQ(BaseOf(longPlural), longPlural.substr(0, 67));
}

TEST(LemmatiserLifecycle, LoadsAreCountedAndTheLastFreeReleasesTheTables)
{
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        LoadArrays();
        LoadArrays();  // a second user shares the loaded tables
        EXPECT_EQ(BaseOf("children"), "child");
        FreeArrays();
        EXPECT_EQ(BaseOf("children"), "child");  // the first user still holds them
        FreeArrays();
        // Without tables a word comes back unchanged instead of crashing.
        EXPECT_EQ(BaseOf("children"), "children");
        FreeArrays();  // a free without a load does nothing: the next load loads again
    }
}

TEST(LemmatiserLifecycle, CheckArraysFindsTheBuiltTableWithoutHoldingIt)
{
    EXPECT_EQ(CheckArrays(), nullptr);
    EXPECT_EQ(BaseOf("children"), "children");
    LoadArrays();
    EXPECT_EQ(CheckArrays(), nullptr);
    FreeArrays();
}

TEST(LemmatiserLifecycle, ManyThreadsShareOneLoad)
{
    LoadArrays();
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&wrong] {
            LoadArrays();
            for (int i = 0; i < 100; ++i)
                for (const auto &c : kBaseCases)
                    if (BaseOf(c.Word) != c.Base)
                        ++wrong;
            FreeArrays();
        });
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(BaseOf("children"), "child");
    FreeArrays();
}

// A copy of the library in a folder of its own looks for its table there and nowhere else: it
// reports a missing or damaged table through CheckArrays, and works once the table is beside it.
class RelocatedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(MYDLL_LIBRARY_FILE, FDir + "/libMyDLL.so");
        FHandle = dlopen((FDir + "/libMyDLL.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(FHandle, nullptr) << dlerror();
        FCheck = Entry<const char *()>("CheckArrays");
        FLoad = Entry<void()>("LoadArrays");
        FDeInflection = Entry<void(const char *, unsigned char *)>("DeInflection");
        FFree = Entry<void()>("FreeArrays");
        ASSERT_TRUE(FCheck && FLoad && FDeInflection && FFree);
    }
    void TearDown() override
    {
        if (FHandle != nullptr)
            dlclose(FHandle);
    }
    template <typename TFunction> TFunction *Entry(const char *name)
    {
        return reinterpret_cast<TFunction *>(dlsym(FHandle, name));
    }
    // Puts the built table beside the copy.
    void CopyTable()
    {
        std::filesystem::copy_file(std::filesystem::path(MYDLL_LIBRARY_FILE).parent_path() / kTableName,
                                   FTable, std::filesystem::copy_options::overwrite_existing);
    }
    // The copy's base form of "children".
    std::string BaseOfChildren()
    {
        unsigned char result[68] = {};
        FDeInflection("children", result);
        return std::string(reinterpret_cast<const char *>(result + 1), result[0]);
    }
    static constexpr char kTableName[] = "MyDLL-baseforms.bin";
    TTempFolder FFolder;
    const std::string FDir = FFolder.Path();
    const std::string FTable = FDir + "/" + kTableName;
    void *FHandle = nullptr;
    const char *(*FCheck)() = nullptr;
    void (*FLoad)() = nullptr;
    void (*FDeInflection)(const char *, unsigned char *) = nullptr;
    void (*FFree)() = nullptr;
};

TEST_F(RelocatedLibrary, LooksForItsTableBesideItselfOnly)
{
    ASSERT_NE(FCheck(), nullptr);
    EXPECT_STREQ(FCheck(),
                 ("cannot read base-form table \"" + FTable + "\": No such file or directory").c_str());
    WriteFileBytes(FTable, "junk");
    EXPECT_STREQ(
        FCheck(),
        ("cannot read base-form table \"" + FTable + "\": not a base-form table, or damaged").c_str());

    CopyTable();
    EXPECT_EQ(FCheck(), nullptr);
    FLoad();
    EXPECT_EQ(BaseOfChildren(), "child");
    FFree();
}

// The table CheckArrays found is the one LoadArrays uses: the file is not read again, so a table removed
// in between changes nothing, and the last FreeArrays lets it go.
TEST_F(RelocatedLibrary, LoadArraysTakesOverTheTableCheckArraysLoaded)
{
    CopyTable();
    ASSERT_EQ(FCheck(), nullptr);
    std::filesystem::remove(FTable);
    EXPECT_EQ(FCheck(), nullptr);             // still held for the coming LoadArrays
    EXPECT_EQ(BaseOfChildren(), "children");  // but not used before it
    FLoad();
    EXPECT_EQ(BaseOfChildren(), "child");
    FFree();
    EXPECT_STREQ(FCheck(),
                 ("cannot read base-form table \"" + FTable + "\": No such file or directory").c_str());
}

TEST(LemmatiserLifecycle, NullArgumentsAreHarmless)
{
    LoadArrays();
    unsigned char result[68] = {42};
    DeInflection(nullptr, result);
    EXPECT_EQ(result[0], 0);
    DeInflection("books", nullptr);
    FreeArrays();
}

}  // namespace
