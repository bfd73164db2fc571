// The C entry points: base forms of the real WordNet table, length limits, and load/free cycles.
#include "MyDLL/MyDLL.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
    {"cooler", "cool"},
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

TEST(LemmatiserLifecycle, RepeatedLoadsAndFreesKeepTablesCorrect)
{
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        LoadArrays();
        LoadArrays();  // a second load before the free keeps the loaded tables
        EXPECT_EQ(BaseOf("children"), "child");
        FreeArrays();
        // Without tables a word comes back unchanged instead of crashing.
        EXPECT_EQ(BaseOf("children"), "children");
        FreeArrays();
    }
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
