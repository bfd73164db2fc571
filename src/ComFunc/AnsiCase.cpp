// AnsiCase: the Windows-1252 upper/lower tables, built once, and the byte-string helpers over them.
#include "ComFunc/AnsiCase.h"

#include <array>

namespace {

// Two 256-entry maps indexed by byte. Every byte starts mapped to itself and only paired letters
// differ, so any byte is a valid index and non-letters come back unchanged.
struct TCaseTables {
    std::array<unsigned char, 256> Upper{};
    std::array<unsigned char, 256> Lower{};

    TCaseTables()
    {
        for (int c = 0; c < 256; ++c) {
            Upper[c] = static_cast<unsigned char>(c);
            Lower[c] = static_cast<unsigned char>(c);
        }
        // pair links one capital with its small letter in both tables. Bytes never passed to it
        // keep their own value; 0xDF, for example, gets no capital because the loop stops at 0xDE.
        auto pair = [this](int upper, int lower) {
            Upper[lower] = static_cast<unsigned char>(upper);
            Lower[upper] = static_cast<unsigned char>(lower);
        };
        for (int c = 'A'; c <= 'Z'; ++c)
            pair(c, c + 32);
        pair(0x8A, 0x9A);  // S caron
        pair(0x8C, 0x9C);  // OE ligature
        pair(0x8E, 0x9E);  // Z caron
        pair(0x9F, 0xFF);  // Y diaeresis
        // Pairs 0xC0 with 0xE0, up to 0xDE with 0xFE, 32 apart as in ASCII. 0xD7 is skipped, so
        // neither it nor 0xF7 is paired.
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7)
                pair(c, c + 32);  // Latin-1 letters; 0xD7/0xF7 are the signs x and /
    }
};

const TCaseTables &Tables()
{
    // A function-local static is built on the first call, and C++ initialises it only once even if
    // several first calls run at the same time.
    static const TCaseTables tables;
    return tables;
}

bool IsControl(char c)
{
    // Every byte up to 32 counts, so spaces are trimmed along with tabs, CR and LF.
    return static_cast<unsigned char>(c) < 33;
}

}  // namespace

unsigned char AnsiUpper(unsigned char c)
{
    return Tables().Upper[c];
}

const std::array<unsigned char, 256> &AnsiUpperTable()
{
    return Tables().Upper;
}

unsigned char AnsiLower(unsigned char c)
{
    return Tables().Lower[c];
}

unsigned char AnsiOtherCase(unsigned char c)
{
    unsigned char upper = AnsiUpper(c);
    // Returns the capital if the byte has a different one; otherwise its small letter, or the byte
    // itself: 0xE9 gives 0xC9, 'A' gives 'a', '5' gives '5'.
    return upper != c ? upper : AnsiLower(c);
}

std::string AnsiUpperCase(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        c = static_cast<char>(AnsiUpper(static_cast<unsigned char>(c)));
    return result;
}

std::string TrimControl(std::string_view text)
{
    return std::string(TrimControlView(text));
}

std::string_view TrimControlView(std::string_view text)
{
    // Scans inward from both ends, so "\t ab \r\n" gives "ab". For an input made only of control
    // bytes, first reaches last and the result is empty.
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsControl(text[first]))
        ++first;
    while (last > first && IsControl(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

void TrimControlInPlace(std::string &text)
{
    // Trims the end first so the front scan is bounded by the new length, then removes the leading
    // run with a single erase.
    size_t last = text.size();
    while (last > 0 && IsControl(text[last - 1]))
        --last;
    text.resize(last);
    size_t first = 0;
    while (first < last && IsControl(text[first]))
        ++first;
    text.erase(0, first);
}

std::string LowerAsciiLetters(std::string_view text)
{
    std::string result(text);
    // Only A to Z change; bytes such as 0xC0 are left as they are, unlike in AnsiLower.
    for (char &c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return result;
}
