// UTF-8 at the byte level: finding where a text ends (its first NUL) while checking that it is
// well-formed UTF-8, and mapping the typographic marks of UTF-8 text, and the same marks of 8-bit
// (Windows-1252) text, to the ASCII marks that the sentence analysis knows. Pure byte functions.
// Tested by tests/unOstrelle/TextEncodingTest.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "unOstrelle/TextEncoding.h"

/// What one pass over a file's bytes found.
struct TTextScan {
    size_t Length = 0;  // bytes before the first NUL: the whole text when it holds none
    bool Utf8 = false;  // those bytes are well-formed UTF-8 and at least one of them is above 127
};

/// Scans `bytes` up to their first NUL. Well-formed UTF-8 has no overlong forms, no surrogates
/// and nothing above U+10FFFF; a sequence cut short by the end or by the NUL is ill-formed.
TTextScan ScanText(std::string_view bytes);

/// `text` of the given encoding as the sentence analysis reads it: typographic apostrophes and
/// double quotes become "'" and the ASCII double quote, dashes and no-break or thin spaces a
/// space, non-breaking hyphens "-", the ellipsis "...", and soft hyphens, zero-width spaces and
/// byte-order marks are removed. In 8-bit text the bytes of those marks that Windows-1252 has
/// (0x84, 0x85, 0x91 to 0x94, 0x96, 0x97, 0xA0, 0xAB, 0xAD, 0xBB) are mapped alike. Bytes that
/// are not one of these characters are kept, ill-formed ones included. Returns `text` itself
/// when it holds none of them, else `mapped` holding the mapped text.
std::string_view AnalysedText(std::string_view text, TTextEncoding encoding, std::string &mapped);

/// Replaces the typographic apostrophes and double quotes of `entry` (as AnalysedText maps them).
void MapQuoteMarksInPlace(std::string &entry, TTextEncoding encoding);

/// The length in bytes of the typographic mark that AnalysedText maps at the start of `rest`
/// (text of the given encoding), with its ASCII stand-in in `ascii`; 0 when `rest` begins with none.
size_t TypographicMarkAt(std::string_view rest, TTextEncoding encoding, std::string_view &ascii);

/// The Unicode code point of the Windows-1252 byte `byte`; 0 for the five bytes the code page leaves out.
char32_t Windows1252CodePoint(unsigned char byte);
