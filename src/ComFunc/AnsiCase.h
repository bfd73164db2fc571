// AnsiCase: the 8-bit (Windows-1252) letter-case mapping, trimming of control characters
// and A-Z-only lower-casing. Pure byte functions; no locale is consulted.
// Tested by tests/ComFunc/AnsiCase_test.cpp.
#pragma once

#include <array>
#include <string>
#include <string_view>

/// Upper-case form of one byte by the Windows-1252 table; bytes without case map to themselves.
unsigned char AnsiUpper(unsigned char c);
/// AnsiUpper of every byte, for loops that map many bytes.
const std::array<unsigned char, 256> &AnsiUpperTable();
/// Lower-case form of one byte by the Windows-1252 table; bytes without case map to themselves.
unsigned char AnsiLower(unsigned char c);
/// The other case of `c`: its upper-case form when that differs, otherwise its lower-case form.
unsigned char AnsiOtherCase(unsigned char c);
/// `text` with every byte upper-cased by AnsiUpper.
std::string AnsiUpperCase(std::string_view text);
/// `text` without the characters of code 0..32 at either end.
std::string TrimControl(std::string_view text);
/// TrimControl as a view into `text`.
std::string_view TrimControlView(std::string_view text);
/// Removes the characters of code 0..32 from both ends of `text`.
void TrimControlInPlace(std::string &text);
/// `text` with only the letters A-Z turned into a-z; every other byte unchanged.
std::string LowerAsciiLetters(std::string_view text);
