// Precision of the lemmatiser on gold sets made from English grammar: inflected forms must come back as
// their base form, and words that are their own base form must come back unchanged (a word reduced to
// another word would pass as known when only that other word is on the base list).
#include "MyDLL/MyDLL.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/FileBytes.h"

namespace {

// The first two fields of every line of `path` that is not a comment (the second is the rest of the line).
std::vector<std::pair<std::string, std::string>> ReadPairs(const std::string &path)
{
    std::istringstream in(ReadFileBytes(path));
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string word, rest;
        EXPECT_TRUE(fields >> word && std::getline(fields >> std::ws, rest)) << "malformed line: " << line;
        pairs.emplace_back(word, rest);
    }
    return pairs;
}

std::string BaseFormOf(const std::string &word)
{
    unsigned char result[68];
    DeInflection(word.c_str(), result);
    return std::string(reinterpret_cast<const char *>(result + 1), result[0]);
}

class GoldSet : public ::testing::Test {
protected:
    void SetUp() override { LoadArrays(); }
    void TearDown() override { FreeArrays(); }
};

TEST_F(GoldSet, AtLeast995PercentOfInflectedFormsComeBackAsTheirBase)
{
    int total = 0;
    int right = 0;
    for (const char *file :
         {MYDLL_GOLD_DIR "/gold_baseforms.txt", MYDLL_GOLD_DIR "/gold_hard_inflections.txt"})
        for (const auto &[form, expected] : ReadPairs(file)) {
            const std::string got = BaseFormOf(form);
            ++total;
            if (got == expected)
                ++right;
            else
                std::cout << "miss: " << form << " -> " << got << " (expected " << expected << ")\n";
        }
    ASSERT_GE(total, 700);
    const double rate = 100.0 * right / total;
    std::cout << "inflected forms reduced to their base: " << right << "/" << total << " = " << rate << "%\n";
    EXPECT_GE(rate, 99.5);
}

TEST_F(GoldSet, AtMostFivePercentOfOwnBaseFormsComeBackAsAnotherWord)
{
    int total = 0;
    int merged = 0;
    for (const auto &[word, why] : ReadPairs(MYDLL_GOLD_DIR "/gold_own_base_forms.txt")) {
        const std::string got = BaseFormOf(word);
        ++total;
        if (got != word) {
            ++merged;
            std::cout << "false merge: " << word << " -> " << got << " (" << why << ")\n";
        }
    }
    ASSERT_GE(total, 250);
    const double rate = 100.0 * merged / total;
    std::cout << "own base forms returned as another word: " << merged << "/" << total << " = " << rate
              << "%\n";
    EXPECT_LE(rate, 5.0);
}

}  // namespace
