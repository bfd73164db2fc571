// Accuracy of the lemmatiser on a gold set of inflected forms and their base forms from English grammar.
#include "MyDLL/MyDLL.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

TEST(GoldSet, AtLeast995PercentOfBaseFormsAreRight)
{
    std::ifstream in(MYDLL_GOLD_FILE);
    ASSERT_TRUE(in) << MYDLL_GOLD_FILE;
    LoadArrays();
    int total = 0;
    int right = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string form, expected;
        ASSERT_TRUE(fields >> form >> expected) << "malformed gold line: " << line;
        unsigned char result[68];
        DeInflection(form.c_str(), result);
        const std::string got(reinterpret_cast<const char *>(result + 1), result[0]);
        ++total;
        if (got == expected)
            ++right;
        else
            std::cout << "miss: " << form << " -> " << got << " (expected " << expected << ")\n";
    }
    FreeArrays();
    ASSERT_GE(total, 300);
    const double accuracy = 100.0 * right / total;
    std::cout << "gold set accuracy: " << right << "/" << total << " = " << accuracy << "%\n";
    EXPECT_GE(accuracy, 99.5);
}

}  // namespace
