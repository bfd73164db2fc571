// The encoding of each file that the engine reads, decided once per file: UTF-8 text or 8-bit
// text. Reading drops a UTF-8 byte-order mark at the start of any file and ends the text at its
// first NUL. Tested by tests/unOstrelle/TextEncodingTest.cpp and, through the engine,
// tests/unOstrelle/ModernTextTest.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// How a file's bytes are taken: as 8-bit text (the Windows-1252 rules) or as UTF-8 text; the
/// analysis reads the typographic marks of either as their ASCII stand-ins.
enum class TTextEncoding : uint8_t { EightBit, Utf8 };

/// How the encoding of each file is decided: by its bytes (Auto: UTF-8 when they are well-formed
/// UTF-8 holding a byte above 127), or the same for every file.
enum class TEncodingChoice : uint8_t { Auto, Utf8, EightBit };

/// A file's text as it is marked, with its encoding.
struct TDecodedText {
    std::string_view Text;  // the bytes up to the first NUL, without a leading byte-order mark
    TTextEncoding Encoding = TTextEncoding::EightBit;
};

/// The text of a file's `bytes` and the encoding that `choice` gives it, found in one pass.
TDecodedText DecodeText(std::string_view bytes, TEncodingChoice choice);

/// Reads a word list's text, one entry per line: the decoded text of the file, with its typographic
/// apostrophes and double quotes (UTF-8, or Windows-1252 in an 8-bit list) mapped to ASCII ones.
/// Raises as ReadWholeFile.
std::string ReadWordListText(const std::string &path, TEncodingChoice choice);
