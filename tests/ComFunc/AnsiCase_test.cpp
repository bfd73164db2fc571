// The 8-bit case mapping, trimming and A-Z lower-casing.
#include "ComFunc/AnsiCase.h"

#include <gtest/gtest.h>

namespace {

// Rows cover ASCII letters, non-letters and high bytes. The last six rows keep the same byte under
// all three functions, so they check bytes that have no other case.
TEST(AnsiCase, UpperLowerAndOtherCase)
{
    // Other is the upper form of a lower-case byte and the lower form of an upper-case one: 'a'
    // gives 'A', 'Z' gives 'z'. A non-letter gives the byte itself.
    struct TCase {
        unsigned char Byte, Upper, Lower, Other;
    };
    const TCase cases[] = {
        {'a', 'A', 'a', 'A'},     {'Z', 'Z', 'z', 'z'},     {'1', '1', '1', '1'},
        {'_', '_', '_', '_'},     {0xE9, 0xC9, 0xE9, 0xC9}, {0xC9, 0xC9, 0xE9, 0xE9},
        {0xFF, 0x9F, 0xFF, 0x9F}, {0x9A, 0x8A, 0x9A, 0x8A}, {0x9C, 0x8C, 0x9C, 0x8C},
        {0x9E, 0x8E, 0x9E, 0x8E}, {0xDF, 0xDF, 0xDF, 0xDF}, {0xD7, 0xD7, 0xD7, 0xD7},
        {0xF7, 0xF7, 0xF7, 0xF7}, {0xA1, 0xA1, 0xA1, 0xA1}, {0xAA, 0xAA, 0xAA, 0xAA},
        {0xB5, 0xB5, 0xB5, 0xB5},
    };
    for (const TCase &c : cases) {
        // Prints the byte as a number, because many rows are not printable.
        SCOPED_TRACE(static_cast<int>(c.Byte));
        EXPECT_EQ(AnsiUpper(c.Byte), c.Upper);
        EXPECT_EQ(AnsiLower(c.Byte), c.Lower);
        EXPECT_EQ(AnsiOtherCase(c.Byte), c.Other);
    }
}

TEST(AnsiCase, StringHelpers)
{
    EXPECT_EQ(AnsiUpperCase("Caf\xE9 x1"), "CAF\xC9 X1");
    EXPECT_EQ(LowerAsciiLetters("AbC\xC9Z"), "abc\xC9z");
    // The literal is split so that \x01 does not swallow the following "a" as part of its hex
    // escape. The length 9 keeps the final NUL byte (3 + 6 bytes), and that byte is trimmed like
    // the other control bytes.
    EXPECT_EQ(TrimControl(std::string(" \t\x01"
                                      "a b\r\n\0",
                                      9)),
              "a b");
    // The byte 0xA0 counts as text and stays at both ends.
    EXPECT_EQ(TrimControl("\xA0x\xA0"), "\xA0x\xA0");
    EXPECT_EQ(TrimControl(" \t "), "");
    EXPECT_EQ(TrimControl(""), "");
    // The in-place form must agree with the copying one on every input, including one that trims
    // to empty.
    for (std::string text : {std::string(" \t a b \r\n"), std::string("  "), std::string("x")}) {
        std::string expected = TrimControl(text);
        TrimControlInPlace(text);
        EXPECT_EQ(text, expected);
    }
}

}  // namespace
